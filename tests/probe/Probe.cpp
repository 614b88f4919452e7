// A Qt plug-in that lets a test see into an unchanged program: whoever connects to the socket $KAVNOR_PROBE is told
// the window in front and where its widgets are on the screen. It only looks; input comes from the X server.
#include <QGenericPlugin>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtWidgets>

using namespace Qt::StringLiterals;

namespace {

QJsonObject Describe(const QWidget& widget, const QString& text, const QRect& area)
{
    // The area is in the widget's own coordinates. The ratio turns Qt's logical position into
    // pixels of the screen: (100, 50) at a ratio of 2 becomes (200, 100).
    const QPoint centre = widget.mapToGlobal(area.center()) * widget.devicePixelRatio();
    return {{u"name"_s, widget.objectName()},  {u"text"_s, text},    {u"enabled"_s, widget.isEnabled()},
            {u"focused"_s, widget.hasFocus()}, {u"x"_s, centre.x()}, {u"y"_s, centre.y()}};
}

QString TextOf(const QWidget& widget)
{
    // The first property the widget has decides, even if its value is empty. A widget with none of
    // them gives an empty text.
    for (const char* property : {"plainText", "currentText", "text"}) {
        if (const QVariant value = widget.property(property); value.isValid())
            return value.toString();
    }
    return {};
}

// The widget, then its tabs or visible cells.
void DescribeAll(const QWidget& widget, QJsonArray& parts)
{
    // A click beside a short label might miss the button, so the point is put on the mark itself:
    // a width of 14 gives x = 6.
    const bool hasMark = widget.inherits("QCheckBox") || widget.inherits("QRadioButton");
    parts << Describe(widget, TextOf(widget), hasMark ? QRect(0, 0, 14, widget.height()) : widget.rect());
    if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            parts << Describe(widget, tabs->tabText(i), tabs->tabRect(i));
    }
    const auto* view = qobject_cast<const QAbstractItemView*>(&widget);
    // A header is an item view on its table's model too, so without this test the cells would be
    // listed again.
    if (!view || !view->model() || widget.inherits("QHeaderView"))
        return;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        // Rows scrolled out of sight come out empty and are skipped, and a row cut off at the edge
        // gets the centre of its visible part. The rectangle is relative to the viewport, so it is
        // shifted below into the view's coordinates.
        const QRect area = view->visualRect(index) & view->viewport()->rect();
        if (!area.isEmpty())
            parts << Describe(widget, index.data().toString(), area.translated(view->viewport()->pos()));
    }
}

QJsonObject DescribeFrontWindow()
{
    // An open menu or drop-down list takes the input without being the active window, so it comes
    // first.
    const QWidget* window = QApplication::activePopupWidget();
    if (!window) {
        window = QApplication::activeWindow();
        // A modal window that has not got the focus yet is still being placed.
        const QWidget* modal = QApplication::activeModalWidget();
        // A window that belongs to the modal one may still be in front of it. Otherwise the answer
        // is empty, and the asker has to try again.
        if (!window || !window->isVisible() || (modal && modal != window && window->parentWidget() != modal))
            return {};
    }
    QJsonArray parts;
    // The search also goes down into dialogs owned by this window, whose widgets must not be
    // listed as its own.
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->window() == window)
            DescribeAll(*widget, parts);
    }
    return {{u"title"_s, window->windowTitle()}, {u"parts"_s, parts}};
}

} // namespace

class TProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "Probe.json")

public:
    QObject* create(const QString&, const QString&) override
    {
        auto* server = new QLocalServer;
        // Nothing is read from the asker: connecting is the question, and closing the connection
        // marks the end of the reply.
        connect(server, &QLocalServer::newConnection, server, [server] {
            QLocalSocket* asker = server->nextPendingConnection();
            connect(asker, &QLocalSocket::disconnected, asker, &QObject::deleteLater);
            asker->write(QJsonDocument(DescribeFrontWindow()).toJson(QJsonDocument::Compact));
            asker->disconnectFromServer();
        });
        const QString path = qEnvironmentVariable("KAVNOR_PROBE");
        // A socket file left by a run that was killed would make listen fail.
        QLocalServer::removeServer(path);
        server->listen(path);
        return server;
    }
};

#include "Probe.moc"
