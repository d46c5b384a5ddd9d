/*
 * Runs an Xvfb server as a child process, connects to it, and finds, measures and closes windows
 * through that connection. The constructor sets m_display only once the server has named its
 * number and accepted the connection. The window methods use that pointer unchecked, so a caller
 * has to see IsRunning() return true first.
 */
#include "tests/support/x_session.h"

#include <QDeadlineTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display* AsDisplay(void* display)
{
    return static_cast<Display*>(display);
}

QString WindowCaption(Display* display, Window window)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    QString caption;
    // The length 1024 counts units of four bytes, so a caption is read up to 4096 bytes. A window
    // without the property gives Success with no data, and the caption stays empty.
    if (XGetWindowProperty(
            display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count, &rest, &data)
            == Success
        && data) {
        caption = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        XFree(data);
    }
    return caption;
}

} // namespace

TXSession::TXSession(QSize screen)
{
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    // The server picks a free display itself and names it on its standard
    // output: sessions started at the same moment never meet on one number.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            size, QStringLiteral("-nolisten"), QStringLiteral("tcp") });
    if (!m_server.waitForStarted(5000))
        return;
    QDeadlineTimer deadline(10000);
    QByteArray number;
    // The number can arrive in pieces, such as "9" and then "3\n"; only the line end shows that it
    // is whole. Stopping earlier would try :9 instead of :93.
    while (!number.endsWith('\n') && !deadline.hasExpired() && m_server.state() == QProcess::Running)
        if (m_server.waitForReadyRead(100))
            number += m_server.readAllStandardOutput();
    const QString name = QStringLiteral(":%1").arg(QString::fromLatin1(number.trimmed()));
    while (!number.trimmed().isEmpty() && !deadline.hasExpired() && m_server.state() == QProcess::Running) {
        if (Display* display = XOpenDisplay(name.toLocal8Bit().constData())) {
            m_display = display;
            m_name = name;
            return;
        }
        QThread::msleep(20);
    }
    m_server.kill();
    m_server.waitForFinished();
}

TXSession::~TXSession()
{
    // The connection is closed while the server still runs, because Xlib ends the whole process
    // when it finds its server gone.
    if (m_display)
        XCloseDisplay(AsDisplay(m_display));
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    m_server.waitForFinished();
}

QProcessEnvironment TXSession::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

unsigned long TXSession::FindWindow(const QString& caption) const
{
    Display* display = AsDisplay(m_display);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Only direct children of the root are listed, from the bottom of the stack to the top, so of
    // two viewable windows with one caption the lower one is returned.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
            && WindowCaption(display, children[i]) == caption)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

QRect TXSession::Geometry(unsigned long window) const
{
    Display* display = AsDisplay(m_display);
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display, window, &attributes))
        return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give x and y relative to the parent window. Translating the window's own
    // corner 0,0 to the root gives the place on the screen at any depth of nesting.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

void TXSession::CloseWindow(unsigned long window) const
{
    Display* display = AsDisplay(m_display);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty mask the event goes to the client that created the window, and the flush sends
    // it out at once. Nothing here waits for the window to close; that is left to the caller.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}
