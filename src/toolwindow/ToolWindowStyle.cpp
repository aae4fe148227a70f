#include "toolwindow/ToolWindowStyle.h"

#include <QStyleOptionTitleBar>

namespace toolwindow {

void ToolWindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    if (control == CC_TitleBar) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option)) {
            QStyleOptionTitleBar withoutIcon(*bar);
            withoutIcon.subControls &= ~SC_TitleBarSysMenu;
            QProxyStyle::drawComplexControl(control, &withoutIcon, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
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
