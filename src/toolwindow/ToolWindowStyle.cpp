#include "toolwindow/ToolWindowStyle.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionTitleBar>

namespace toolwindow {

namespace {

// Below this Japanese text stops being legible in a caption.
constexpr qreal SmallestCaptionPoints = 7.5;
// Pixels kept free between the title and the close box.
constexpr int CloseBoxGap = 2;

// `base` at the largest pixel size, down to the smallest legible one, at which
// `title` takes at most `width` pixels; the smallest when none does.
QFont fittedFont(const QFont& base, const QString& title, int width) {
    QFont smallest = base;
    smallest.setPointSizeF(SmallestCaptionPoints);
    const int floor = QFontInfo(smallest).pixelSize();
    QFont font = base;
    for (int pixels = QFontInfo(base).pixelSize(); pixels > floor; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(title) <= width)
            return font;
    }
    font.setPixelSize(qMin(floor, QFontInfo(base).pixelSize()));
    return font;
}

} // namespace

void ToolWindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    if (control == CC_TitleBar) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option)) {
            // The bar and the close box without the icon, and without a title,
            // which the base draws in its own font and room.
            QStyleOptionTitleBar bare(*bar);
            bare.subControls &= ~SC_TitleBarSysMenu;
            bare.text.clear();
            QProxyStyle::drawComplexControl(control, &bare, painter, widget);
            if ((bar->subControls & SC_TitleBarLabel) && (bar->titleBarFlags & Qt::WindowTitleHint))
                drawTitle(*bar, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void ToolWindowStyle::drawTitle(const QStyleOptionTitleBar& bar, QPainter* painter,
                                const QWidget* widget) const {
    // The window cuts its title to fit its own font; the whole title is its caption.
    const QString title = widget ? widget->windowTitle() : bar.text;
    QRect room = proxy()->subControlRect(CC_TitleBar, &bar, SC_TitleBarLabel, widget);
    const QRect closeBox =
        proxy()->subControlRect(CC_TitleBar, &bar, SC_TitleBarCloseButton, widget);
    if ((bar.titleBarFlags & Qt::WindowCloseButtonHint) && closeBox.isValid())
        room.setRight(qMin(room.right(), closeBox.left() - CloseBoxGap - 1));
    // The text is drawn a pixel to the right once more, as its shadow.
    const QFont font = fittedFont(painter->font(), title, room.width() - 1);
    const QString shown = QFontMetrics(font).elidedText(title, Qt::ElideRight, room.width() - 1);
    const QTextOption centred(Qt::AlignHCenter | Qt::AlignVCenter);
    const bool active = bar.titleBarState & State_Active;
    painter->save();
    painter->setFont(font);
    painter->setPen(active ? bar.palette.text().color().lighter(120) : bar.palette.text().color());
    painter->drawText(room.translated(1, 1), shown, centred);
    if (active) {
        painter->setPen(Qt::white);
        painter->drawText(room, shown, centred);
    }
    painter->restore();
}

QRect ToolWindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl subControl, const QWidget* widget) const {
    const QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control != CC_TitleBar || subControl != SC_TitleBarLabel)
        return rect;
    const QRect icon = QProxyStyle::subControlRect(control, option, SC_TitleBarSysMenu, widget);
    return icon.isValid() ? rect.united(icon) : rect;
}

QStyle::SubControl ToolWindowStyle::hitTestComplexControl(ComplexControl control,
                                                          const QStyleOptionComplex* option,
                                                          const QPoint& position,
                                                          const QWidget* widget) const {
    const SubControl hit = QProxyStyle::hitTestComplexControl(control, option, position, widget);
    return control == CC_TitleBar && hit == SC_TitleBarSysMenu ? SC_TitleBarLabel : hit;
}

} // namespace toolwindow
