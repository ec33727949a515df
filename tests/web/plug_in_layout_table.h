// Every offset and size of the plug-in interface with the value it must
// have: PLUG_IN_OFFSET(block, field, offset) and PLUG_IN_SIZE(block, size),
// expanded by the C and the C++ side of the layout test alike.
#define PLUG_IN_LAYOUT_TABLE \
    PLUG_IN_SIZE(PlugInEntryPoint, 8) \
    PLUG_IN_OFFSET(PlugInInitBlock, version, 0) \
    PLUG_IN_OFFSET(PlugInInitBlock, ok, 4) \
    PLUG_IN_OFFSET(PlugInInitBlock, wantsSettingsItem, 5) \
    PLUG_IN_OFFSET(PlugInInitBlock, wantsIdle, 6) \
    PLUG_IN_OFFSET(PlugInInitBlock, wantsWindow, 7) \
    PLUG_IN_OFFSET(PlugInInitBlock, windowVisible, 8) \
    PLUG_IN_OFFSET(PlugInInitBlock, windowTemplateId, 12) \
    PLUG_IN_OFFSET(PlugInInitBlock, windowFloats, 16) \
    PLUG_IN_OFFSET(PlugInInitBlock, windowFrame, 18) \
    PLUG_IN_OFFSET(PlugInInitBlock, layerOrder, 28) \
    PLUG_IN_OFFSET(PlugInInitBlock, claimsTelescope, 32) \
    PLUG_IN_OFFSET(PlugInInitBlock, windowName, 33) \
    PLUG_IN_OFFSET(PlugInInitBlock, menuText, 289) \
    PLUG_IN_OFFSET(PlugInInitBlock, unused545, 545) \
    PLUG_IN_SIZE(PlugInInitBlock, 804) \
    PLUG_IN_OFFSET(PlugInEventRecord, what, 0) \
    PLUG_IN_OFFSET(PlugInEventRecord, modifiers, 2) \
    PLUG_IN_OFFSET(PlugInEventRecord, message, 4) \
    PLUG_IN_OFFSET(PlugInEventRecord, when, 8) \
    PLUG_IN_OFFSET(PlugInEventRecord, v, 12) \
    PLUG_IN_OFFSET(PlugInEventRecord, h, 14) \
    PLUG_IN_SIZE(PlugInEventRecord, 16) \
    PLUG_IN_OFFSET(PlugInCallBlock, event, 0) \
    PLUG_IN_OFFSET(PlugInCallBlock, request, 8) \
    PLUG_IN_OFFSET(PlugInCallBlock, redrawWindow, 9) \
    PLUG_IN_OFFSET(PlugInCallBlock, localV, 10) \
    PLUG_IN_OFFSET(PlugInCallBlock, localH, 12) \
    PLUG_IN_OFFSET(PlugInCallBlock, requestData, 16) \
    PLUG_IN_SIZE(PlugInCallBlock, 24) \
    PLUG_IN_OFFSET(PlugInWindowRecord, windowToken, 0) \
    PLUG_IN_OFFSET(PlugInWindowRecord, content, 8) \
    PLUG_IN_SIZE(PlugInWindowRecord, 16) \
    PLUG_IN_OFFSET(PlugInWindowDrawBlock, pixels, 0) \
    PLUG_IN_OFFSET(PlugInWindowDrawBlock, width, 8) \
    PLUG_IN_OFFSET(PlugInWindowDrawBlock, height, 12) \
    PLUG_IN_OFFSET(PlugInWindowDrawBlock, bytesPerRow, 16) \
    PLUG_IN_OFFSET(PlugInWindowDrawBlock, pixelFormat, 20) \
    PLUG_IN_OFFSET(PlugInWindowDrawBlock, bounds, 24) \
    PLUG_IN_OFFSET(PlugInWindowDrawBlock, rectangleCount, 32) \
    PLUG_IN_OFFSET(PlugInWindowDrawBlock, rectangles, 40) \
    PLUG_IN_SIZE(PlugInWindowDrawBlock, 48) \
    PLUG_IN_OFFSET(PlugInLocationRequest, name, 0) \
    PLUG_IN_OFFSET(PlugInLocationRequest, latitude, 256) \
    PLUG_IN_OFFSET(PlugInLocationRequest, longitude, 264) \
    PLUG_IN_OFFSET(PlugInLocationRequest, elevation, 272) \
    PLUG_IN_OFFSET(PlugInLocationRequest, zoneOffset, 280) \
    PLUG_IN_SIZE(PlugInLocationRequest, 288) \
    PLUG_IN_OFFSET(PlugInAimRequest, longitude, 0) \
    PLUG_IN_OFFSET(PlugInAimRequest, latitude, 8) \
    PLUG_IN_OFFSET(PlugInAimRequest, usePan, 16) \
    PLUG_IN_OFFSET(PlugInAimRequest, pan, 17) \
    PLUG_IN_OFFSET(PlugInAimRequest, setFieldOfView, 18) \
    PLUG_IN_OFFSET(PlugInAimRequest, fieldOfView, 24) \
    PLUG_IN_SIZE(PlugInAimRequest, 32) \
    PLUG_IN_OFFSET(PlugInFindRequest, name, 0) \
    PLUG_IN_OFFSET(PlugInFindRequest, again, 256) \
    PLUG_IN_OFFSET(PlugInFindRequest, optionsGiven, 257) \
    PLUG_IN_OFFSET(PlugInFindRequest, pan, 258) \
    PLUG_IN_OFFSET(PlugInFindRequest, magnify, 259) \
    PLUG_IN_SIZE(PlugInFindRequest, 260) \
    PLUG_IN_OFFSET(PlugInViewRecord, longitude, 0) \
    PLUG_IN_OFFSET(PlugInViewRecord, latitude, 8) \
    PLUG_IN_OFFSET(PlugInViewRecord, scale, 16) \
    PLUG_IN_OFFSET(PlugInViewRecord, rightAscension, 24) \
    PLUG_IN_OFFSET(PlugInViewRecord, declination, 32) \
    PLUG_IN_SIZE(PlugInViewRecord, 40) \
    PLUG_IN_OFFSET(PlugInObjectInfo, name, 0) \
    PLUG_IN_OFFSET(PlugInObjectInfo, kind, 256) \
    PLUG_IN_OFFSET(PlugInObjectInfo, constellation, 258) \
    PLUG_IN_OFFSET(PlugInObjectInfo, localLongitude, 520) \
    PLUG_IN_OFFSET(PlugInObjectInfo, localLatitude, 528) \
    PLUG_IN_OFFSET(PlugInObjectInfo, rightAscension, 536) \
    PLUG_IN_OFFSET(PlugInObjectInfo, declination, 544) \
    PLUG_IN_OFFSET(PlugInObjectInfo, kindText, 552) \
    PLUG_IN_OFFSET(PlugInObjectInfo, magnitude, 808) \
    PLUG_IN_OFFSET(PlugInObjectInfo, angularSize, 816) \
    PLUG_IN_OFFSET(PlugInObjectInfo, displayName, 824) \
    PLUG_IN_OFFSET(PlugInObjectInfo, identityCode, 1080) \
    PLUG_IN_OFFSET(PlugInObjectInfo, layerTypeId, 1084) \
    PLUG_IN_OFFSET(PlugInObjectInfo, selectionToken, 1088) \
    PLUG_IN_OFFSET(PlugInObjectInfo, skyStateToken, 1096) \
    PLUG_IN_OFFSET(PlugInObjectInfo, catalogueObject, 1104) \
    PLUG_IN_SIZE(PlugInObjectInfo, 1112) \
    PLUG_IN_OFFSET(PlugInMenuItem, command, 0) \
    PLUG_IN_OFFSET(PlugInMenuItem, separator, 4) \
    PLUG_IN_OFFSET(PlugInMenuItem, text, 5) \
    PLUG_IN_SIZE(PlugInMenuItem, 264) \
    PLUG_IN_OFFSET(PlugInContextMenuBlock, object, 0) \
    PLUG_IN_OFFSET(PlugInContextMenuBlock, isSelection, 1112) \
    PLUG_IN_OFFSET(PlugInContextMenuBlock, itemCount, 1116) \
    PLUG_IN_OFFSET(PlugInContextMenuBlock, hostMenuToken, 1120) \
    PLUG_IN_OFFSET(PlugInContextMenuBlock, items, 1128) \
    PLUG_IN_SIZE(PlugInContextMenuBlock, 5352) \
    PLUG_IN_OFFSET(PlugInContextCommandBlock, handled, 0) \
    PLUG_IN_OFFSET(PlugInContextCommandBlock, object, 8) \
    PLUG_IN_OFFSET(PlugInContextCommandBlock, isSelection, 1120) \
    PLUG_IN_OFFSET(PlugInContextCommandBlock, itemPosition, 1122) \
    PLUG_IN_OFFSET(PlugInContextCommandBlock, command, 1124) \
    PLUG_IN_SIZE(PlugInContextCommandBlock, 1128) \
    PLUG_IN_OFFSET(PlugInDropQueryBlock, dragToken, 0) \
    PLUG_IN_OFFSET(PlugInDropQueryBlock, value, 8) \
    PLUG_IN_OFFSET(PlugInDropQueryBlock, accepts, 12) \
    PLUG_IN_OFFSET(PlugInDropQueryBlock, takesOver, 13) \
    PLUG_IN_SIZE(PlugInDropQueryBlock, 16) \
    PLUG_IN_OFFSET(PlugInDropBlock, dragToken, 0) \
    PLUG_IN_OFFSET(PlugInDropBlock, value, 8) \
    PLUG_IN_OFFSET(PlugInDropBlock, objectUnderPoint, 12) \
    PLUG_IN_OFFSET(PlugInDropBlock, object, 16) \
    PLUG_IN_SIZE(PlugInDropBlock, 1128) \
    PLUG_IN_OFFSET(PlugInObjectRecord, direction, 0) \
    PLUG_IN_OFFSET(PlugInObjectRecord, identityCode, 12) \
    PLUG_IN_OFFSET(PlugInObjectRecord, layerId, 16) \
    PLUG_IN_OFFSET(PlugInObjectRecord, accepted, 20) \
    PLUG_IN_OFFSET(PlugInObjectRecord, catalogueNumber, 24) \
    PLUG_IN_OFFSET(PlugInObjectRecord, typeCode, 28) \
    PLUG_IN_OFFSET(PlugInObjectRecord, kind, 32) \
    PLUG_IN_OFFSET(PlugInObjectRecord, magnitude, 36) \
    PLUG_IN_OFFSET(PlugInObjectRecord, colourIndex, 40) \
    PLUG_IN_OFFSET(PlugInObjectRecord, spectralCode, 44) \
    PLUG_IN_OFFSET(PlugInObjectRecord, distance, 48) \
    PLUG_IN_OFFSET(PlugInObjectRecord, screenV, 52) \
    PLUG_IN_OFFSET(PlugInObjectRecord, screenH, 54) \
    PLUG_IN_OFFSET(PlugInObjectRecord, reserved56, 56) \
    PLUG_IN_SIZE(PlugInObjectRecord, 64) \
    PLUG_IN_OFFSET(PlugInObjectTestBlock, unused0, 0) \
    PLUG_IN_OFFSET(PlugInObjectTestBlock, objectTest, 8) \
    PLUG_IN_OFFSET(PlugInObjectTestBlock, passTest, 16) \
    PLUG_IN_SIZE(PlugInObjectTestBlock, 24) \
    PLUG_IN_OFFSET(PlugInFindBlock, text, 0) \
    PLUG_IN_OFFSET(PlugInFindBlock, answered, 256) \
    PLUG_IN_OFFSET(PlugInFindBlock, answer, 257) \
    PLUG_IN_OFFSET(PlugInFindBlock, unused513, 513) \
    PLUG_IN_SIZE(PlugInFindBlock, 515) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, viewRect, 0) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, fast, 8) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, longitude, 16) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, latitude, 24) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, scale, 32) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, pixels, 40) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, rightAscension, 48) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, declination, 56) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, width, 64) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, height, 68) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, bytesPerRow, 72) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, pixelFormat, 76) \
    PLUG_IN_OFFSET(PlugInLayerDrawBlock, skyViewToken, 80) \
    PLUG_IN_SIZE(PlugInLayerDrawBlock, 88) \
    PLUG_IN_OFFSET(PlugInLayerObject, returned, 0) \
    PLUG_IN_OFFSET(PlugInLayerObject, box, 1) \
    PLUG_IN_OFFSET(PlugInLayerObject, last, 4) \
    PLUG_IN_OFFSET(PlugInLayerObject, rightAscension, 8) \
    PLUG_IN_OFFSET(PlugInLayerObject, declination, 16) \
    PLUG_IN_OFFSET(PlugInLayerObject, size, 24) \
    PLUG_IN_OFFSET(PlugInLayerObject, width, 32) \
    PLUG_IN_OFFSET(PlugInLayerObject, unused40, 40) \
    PLUG_IN_OFFSET(PlugInLayerObject, unused48, 48) \
    PLUG_IN_OFFSET(PlugInLayerObject, colour, 56) \
    PLUG_IN_OFFSET(PlugInLayerObject, label, 62) \
    PLUG_IN_SIZE(PlugInLayerObject, 320) \
    PLUG_IN_OFFSET(PlugInCommandStatusBlock, command, 0) \
    PLUG_IN_OFFSET(PlugInCommandStatusBlock, enabled, 4) \
    PLUG_IN_OFFSET(PlugInCommandStatusBlock, checked, 5) \
    PLUG_IN_OFFSET(PlugInCommandStatusBlock, text, 6) \
    PLUG_IN_SIZE(PlugInCommandStatusBlock, 264)
