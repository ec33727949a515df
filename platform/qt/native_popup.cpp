/*
 * Implements popup menus as read-only combo boxes with custom-drawn rows. Each item carries its
 * display text, the program's original bytes and, if set, a literal mark; the bytes and the mark
 * together decide whether the row is a separator. The row height lives in the delegate, where
 * SetPopupRows writes it and the drawing code reads it. Changes by the program run with the
 * combo's signals blocked, while a user's choice reaches the client through the shared link. An
 * index out of range or a widget that is not a combo box gives an empty answer or no change.
 */
#include "platform/native_popup.h"

#include <algorithm>

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include "platform/qt/drawing_internal.h"
#include "platform/host_guard.h"
#include "platform/qt/native_child_qt.h"
#include "platform/native_control.h"
#include "platform/qt/native_popup_qt.h"

namespace platform {

namespace {

// Where an item keeps its text as the program gave it, and whether that
// text is shown as it is even when it reads as a separator.
constexpr int kItemBytesRole = Qt::UserRole;
constexpr int kLiteralItemRole = Qt::UserRole + 1;
constexpr int kTextInset = 5;
constexpr std::int32_t kDefaultRowHeight = 16;
constexpr int kFallbackScrollBarWidth = 16;
constexpr std::string_view kPopupSeparatorText = "-";

// Compares the program's bytes, not the displayed text. An item "-" is a separator unless it was
// added by AppendPopupLiteralItem; "--" is ordinary text. An item without the literal role reads
// as false.
bool IsSeparatorItem(const QModelIndex& index)
{
    const QByteArray bytes = index.data(kItemBytesRole).toByteArray();
    return !index.data(kLiteralItemRole).toBool()
           && bytes == QByteArray(kPopupSeparatorText.data(), static_cast<qsizetype>(kPopupSeparatorText.size()));
}

// Draws the rows of the open list: a separator as a line across the middle
// of its row, any other item on white (the highlight colour when selected)
// with its text a little in from the left.
class PopupItemDelegate final : public QStyledItemDelegate {
public:
    explicit PopupItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    std::int32_t rowHeight = kDefaultRowHeight;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width grows by the inset that paint adds on the left, so a text 60 wide asks for 65
        // and is not cut off. The height ignores the font and follows rowHeight.
        const QSize natural = QStyledItemDelegate::sizeHint(option, index);
        return {natural.width() + kTextInset, rowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect row = option.rect;
        // The painter is shared with the rest of the list, so pen and font are put back at the
        // end.
        painter->save();
        if (IsSeparatorItem(index)) {
            painter->fillRect(row, Qt::white);
            painter->setPen(Qt::black);
            // A row with top 32 and height 16 gets its line at 40.
            const int middle = row.top() + row.height() / 2;
            painter->drawLine(row.left(), middle, row.right(), middle);
        } else {
            const bool enabled = (index.flags() & Qt::ItemIsEnabled) != 0;
            // A disabled item is not highlighted even when the list marks it selected; it stays
            // gray on white.
            const bool selected = enabled && option.state.testFlag(QStyle::State_Selected);
            painter->fillRect(row, selected ? option.palette.color(QPalette::Highlight) : QColor(Qt::white));
            painter->setPen(selected ? QColor(Qt::white) : enabled ? QColor(Qt::black) : QColor(Qt::gray));
            painter->setFont(option.font);
            painter->drawText(row.adjusted(kTextInset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              index.data(Qt::DisplayRole).toString());
        }
        painter->restore();
    }
};

QComboBox* ComboOf(NativeChild& popup)
{
    return qobject_cast<QComboBox*>(WidgetOf(popup));
}

PopupItemDelegate* DelegateOf(QComboBox* combo)
{
    // The delegate class has no Q_OBJECT macro, so qobject_cast cannot be used for it.
    return dynamic_cast<PopupItemDelegate*>(combo->itemDelegate());
}

bool Exists(const QComboBox* combo, std::int32_t index)
{
    return index >= 0 && index < combo->count();
}

} // namespace

QWidget* MakePopupWidget(const std::shared_ptr<NativeControlLink>& link)
{
    auto* combo = new QComboBox;
    combo->setEditable(false);
    combo->setFocusPolicy(Qt::ClickFocus);
    // setItemDelegate takes no ownership; the combo passed as parent is what deletes the delegate.
    combo->setItemDelegate(new PopupItemDelegate(combo));
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so SelectPopupItem
    // does not come back as a choice.
    QObject::connect(combo, &QComboBox::activated, combo, [link](int) {
        GuardedCall("popup choice", [&] {
            if (link->client != nullptr) {
                link->client->NativePopupChosen();
            }
        });
    });
    return combo;
}

void SetPopupRows(NativeChild& popup, std::int32_t rowHeight, std::int32_t listHeight)
{
    QComboBox* combo = ComboOf(popup);
    // The height test also guards the division below.
    if (combo == nullptr || rowHeight <= 0) {
        return;
    }
    if (PopupItemDelegate* delegate = DelegateOf(combo)) {
        delegate->rowHeight = rowHeight;
    }
    // Only whole rows count: a list height of 100 with rows of 16 shows 6 items. A list lower than
    // one row still shows 1.
    combo->setMaxVisibleItems(std::max(1, listHeight / rowHeight));
}

std::int32_t PopupRowHeight(NativeChild& popup)
{
    QComboBox* combo = ComboOf(popup);
    const PopupItemDelegate* delegate = combo != nullptr ? DelegateOf(combo) : nullptr;
    return delegate != nullptr ? delegate->rowHeight : 0;
}

void AppendPopupItem(NativeChild& popup, FontHandle font, std::string_view text)
{
    if (QComboBox* combo = ComboOf(popup)) {
        // The first item added to an empty combo becomes the current one, and the blocker keeps
        // that silent. To have no selection, call SelectPopupItem with -1 afterwards.
        const QSignalBlocker blocker(combo);
        // addItem stores its second argument under Qt::UserRole, which is kItemBytesRole. The byte
        // array copies the text, so the view need not outlive the call.
        combo->addItem(TextForFont(font, text),
                       QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    }
}

void AppendPopupLiteralItem(NativeChild& popup, FontHandle font, std::string_view text)
{
    if (QComboBox* combo = ComboOf(popup)) {
        AppendPopupItem(popup, font, text);
        const QSignalBlocker blocker(combo);
        // The item just appended is the last one, so the mark goes to count minus 1.
        combo->setItemData(combo->count() - 1, true, kLiteralItemRole);
    }
}

bool IsPopupSeparator(NativeChild& popup, std::int32_t index)
{
    const QComboBox* combo = ComboOf(popup);
    return combo != nullptr && Exists(combo, index) && IsSeparatorItem(combo->model()->index(index, 0));
}

void DeletePopupItem(NativeChild& popup, std::int32_t index)
{
    QComboBox* combo = ComboOf(popup);
    if (combo != nullptr && Exists(combo, index)) {
        const QSignalBlocker blocker(combo);
        // Later items move down by one, so indexes a caller has kept beyond this one are out of
        // date.
        combo->removeItem(index);
    }
}

void SetPopupItemEnabled(NativeChild& popup, std::int32_t index, bool enabled)
{
    QComboBox* combo = ComboOf(popup);
    // The combo's default model is a QStandardItemModel, whose items carry the enabled flag that
    // paint and IsPopupItemEnabled read.
    auto* model = combo != nullptr ? qobject_cast<QStandardItemModel*>(combo->model()) : nullptr;
    if (model != nullptr && Exists(combo, index)) {
        const QSignalBlocker blocker(combo);
        model->item(index)->setEnabled(enabled);
    }
}

bool IsPopupItemEnabled(NativeChild& popup, std::int32_t index)
{
    const QComboBox* combo = ComboOf(popup);
    return combo != nullptr && Exists(combo, index)
           && (combo->model()->index(index, 0).flags() & Qt::ItemIsEnabled) != 0;
}

std::int32_t CountPopupItems(NativeChild& popup)
{
    const QComboBox* combo = ComboOf(popup);
    return combo != nullptr ? combo->count() : 0;
}

std::string PopupItemText(NativeChild& popup, std::int32_t index)
{
    const QComboBox* combo = ComboOf(popup);
    if (combo == nullptr || !Exists(combo, index)) {
        return {};
    }
    // Answers the bytes given when the item was added, not a conversion back from the displayed
    // text.
    const QByteArray bytes = combo->itemData(index, kItemBytesRole).toByteArray();
    return bytes.toStdString();
}

// Answers -1 both for no selection and for a widget that is not a popup.
std::int32_t PopupSelection(NativeChild& popup)
{
    const QComboBox* combo = ComboOf(popup);
    return combo != nullptr ? combo->currentIndex() : -1;
}

void SelectPopupItem(NativeChild& popup, std::int32_t index)
{
    if (QComboBox* combo = ComboOf(popup)) {
        const QSignalBlocker blocker(combo);
        // An index without an item clears the selection instead of leaving the old one.
        combo->setCurrentIndex(Exists(combo, index) ? index : -1);
    }
}

std::int32_t VerticalScrollBarWidth()
{
    // Widget styles need a QApplication. With no application object, or one without widgets, the
    // cast gives null and the fixed width is used.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return kFallbackScrollBarWidth;
    }
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

} // namespace platform
