#pragma once

#include "data/Connection.h"

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

// What every data window does: it takes the database path when it is created and opens its own
// connection, fills itself the first time it is shown (or on every activation for the windows
// that ask for it), and closes its queries and its connection and deletes itself when closed.
class DataWindow : public QWidget
{
    Q_OBJECT
public:
    // logicalName names the window's connection ("d_his", "d_pass", ...).
    DataWindow(const QString &logicalName, const QString &caption, QWidget *parent = nullptr);
    ~DataWindow() override;

    Connection &conn() { return m_conn; }

    // Where the window sits inside the main window, when it has a fixed place.
    std::optional<QPoint> fixedPosition() const { return m_position; }

    // Called by the frame each time the window becomes the active child window.
    void activated();

    // Runs fn and shows the general error box with the engine's text if it throws; returns
    // whether fn completed. For handlers outside the guarded save paths.
    bool guarded(const std::function<void()> &fn);

protected:
    // Opens what the window shows and puts the buttons into the browse state.
    virtual void firstShow() = 0;
    // Closes the window's queries before the connection goes; the default does nothing.
    virtual void closeData() {}

    void setFixedPosition(int left, int top) { m_position = QPoint(left, top); }
    // The fuel-type, vehicle-type and tank windows refill on every activation.
    void setRepeatFirstShow(bool on) { m_repeatFirstShow = on; }

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void runFirstShow();

    Connection m_conn;
    bool m_firstShowPending = true;
    bool m_repeatFirstShow = false;
    bool m_closed = false;
    std::optional<QPoint> m_position;
};
