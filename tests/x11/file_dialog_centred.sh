# The save and open dialogs come up centred on the document they belong to.
x11_launch skeleton skeleton_app
document=$(x11_window 'Untitled.*')
x11_wait 5 "the document to be active" x11_is_active "$document"
start=$(x11_origin "$document")
xdotool windowmove "$document" 420 330
x11_wait 3 "the document moved" eval '[ "$(x11_origin "$document")" != "$start" ]'

x11_keys ctrl+s
dialog=$(x11_window 'Save As')
x11_wait 3 "the Save As dialog centred on the document" x11_centred_on "$dialog" "$document"
x11_keys Escape
x11_wait 3 "the Save As dialog closed" x11_no_window 'Save As'

x11_keys ctrl+o
dialog=$(x11_window 'Open')
x11_wait 3 "the Open dialog centred on the document" x11_centred_on "$dialog" "$document"
x11_keys Escape
x11_wait 3 "the Open dialog closed" x11_no_window 'Open'
