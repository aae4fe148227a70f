#pragma once

#include <QMdiSubWindow>

namespace toolwindow {

class ToolWindowStyle;

// A fixed child window of the main window: a tool-style title bar with a close
// button only, no system menu and no icon. A window made with DeleteOnClose goes with its contents
// when the user closes it, and says so with unloaded() first.
class ToolWindow : public QMdiSubWindow {
    Q_OBJECT
  public:
    enum class Closing { DeleteOnClose, KeepOnClose };
    explicit ToolWindow(const char* objectName, Closing closing = Closing::DeleteOnClose,
                        QWidget* parent = nullptr);

  signals:
    // The user closed the window: it and what it holds are about to go.
    void unloaded();

  private:
    // One style for every tool window's caption, made on first use.
    static ToolWindowStyle& captionStyle();

  protected:
    // Fixes the window's size around its client area; run again once the window
    // is in a workspace, where the frame around the client area is known.
    virtual void fitFrame() {}
    // The window's own closing work, after unloaded() and before it closes.
    virtual void Unload() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab at the window's last control (Shift+Tab at its first) goes on to the
    // next (previous) visible child window of the workspace, in the order they
    // were made, instead of circling round inside: the keyboard reaches every
    // window. Inside the window, Tab moves as usual.
    bool focusNextPrevChild(bool next) override;

  private:
    // Whether no control after (`next`) or before the focused one takes the
    // focus by Tab in this window.
    bool atFocusEdge(bool next) const;
};

} // namespace toolwindow
