/*
 * Ties the capture menu items, the tool button and a polling timer to the clipboard capture. A
 * layout's menu item runs captureFromClipboard at once. The start command goes through
 * bnCDAdressClick, which starts the directory program and, if the settings ask for it, the timer;
 * a tick that finds m_auto ready then fires it, and its callback ends in the same
 * captureFromClipboard. A right click on the button only picks which program path the next start
 * uses. Both paths meet in the "CD-Info" section of the settings, which is read afresh on each
 * use.
 */
#include "capture/gui/CaptureCommands.h"

#include "data/Cp1252.h"
#include "data/IniFile.h"
#include "platform/SettingsFile.h"
#include "platform/WindowSystemX11.h"
#include "platform/gui/Dialogs.h"
#include "shell/AddressEditing.h"
#include "shell/AppServices.h"
#include "shell/RequestGate.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringDecoder>
#include <QToolButton>

namespace {

const QString kSection = QStringLiteral("CD-Info");

QString noProgramMessage()
{
    return QStringLiteral(
        "Sie müssen zunächst im Menü \"Extras\" den Dialog \"Optionen\"\r"
        "aufrufen und dort im Register \"CD-Adressen\" den Namen\r"
        "des verwendeten Programmes angeben!\r"
        "\r"
        "Unterstützt werden die CD-Adressensammlungen \"D-Info\", bzw. \"KlickTel\", \"Tele-Info\",\r"
        "\"DT-Info\", \"Telefonbuch-CD\" (Schweiz), \"Spezial 5.0\" und das \"Telefonbuch für Deutschland\".");
}

constexpr int kNoProgramHelp = 900;

// Bytes of a "text/plain;charset=…" in that charset; nullopt for one not known.
std::optional<QString> decodeCharset(const QByteArray &bytes, QString charset)
{
    // The parameter may come quoted and in mixed case: "UTF-8" with its quotes becomes utf-8.
    charset = charset.trimmed().remove(u'"').toLower();
    if (charset == u"windows-1252" || charset == u"cp1252")
        return Cp1252::decode(bytes);
    // QStringDecoder is only sure to know the Unicode encodings, Latin-1 and the locale's own,
    // which is why windows-1252 went to Cp1252 above. An unknown name gives an invalid decoder,
    // and the nullopt sends textOf on to the next format.
    QStringDecoder decoder(charset.toLatin1().constData());
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    return text;
}

} // namespace

// Tries the forms from the most to the least explicit: a format that names its charset, then Qt's
// own text, then raw bytes taken as Latin-1. The first that works wins; nullopt means that none
// gave text.
std::optional<QString> SystemClipboard::textOf(const QMimeData *data)
{
    if (!data)
        return std::nullopt;
    const QString prefix = QStringLiteral("text/plain;charset=");
    for (const QString &format : data->formats()) {
        if (!format.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // The optional is tested, not the string, so an empty text in a known charset still counts
        // as text. From "text/plain;charset=utf-8" the mid() leaves "utf-8".
        if (auto text = decodeCharset(data->data(format), format.mid(prefix.size())))
            return text;
    }
    if (data->hasText())
        return data->text();
    // QMimeData gives an empty array for a format it lacks, so empty bytes simply mean trying the
    // next name.
    for (const char *format : {"STRING", "TEXT", "text/plain;charset=ISO-8859-1"}) {
        const QByteArray bytes = data->data(QLatin1String(format));
        if (!bytes.isEmpty())
            return QString::fromLatin1(bytes);
    }
    return std::nullopt;
}

std::optional<QString> SystemClipboard::text()
{
    return textOf(QGuiApplication::clipboard()->mimeData());
}

void SystemClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void SystemClipboard::clear()
{
    QGuiApplication::clipboard()->clear();
}

// A null windows or clipboard selects the built-in one, owned by this object. The initialisers
// lean on the declaration order in the class: m_ownWindows and m_systemClipboard must exist before
// the references bound to them, and those before m_auto, which receives both references.
CaptureCommands::CaptureCommands(CommandHost &host, AddressEditing &edit, WindowSystem *windows,
                                 CaptureClipboard *clipboard)
    : m_host(host)
    , m_edit(edit)
    , m_ownWindows(windows ? nullptr : std::make_unique<WindowSystemX11>())
    , m_windows(windows ? *windows : *m_ownWindows)
    , m_clipboard(clipboard ? *clipboard : m_systemClipboard)
    , m_auto(m_windows, m_clipboard, [this](CaptureLayout layout) { captureFromClipboard(layout); })
{
    // D-Info and KlickTel share one layout; the version flags found in captureFromClipboard tell
    // them apart.
    const struct {
        const char *name;
        CaptureLayout layout;
    } items[] = {
        {"mnuDInfo", CaptureLayout::DInfo},          {"mnuKlicktel", CaptureLayout::DInfo},
        {"mnuDTInfo", CaptureLayout::DTInfo},        {"mnuTeleInfo", CaptureLayout::TeleInfo},
        {"mnuTelefonbuch", CaptureLayout::TelekomHerbst99},
        {"mnuSchweiz", CaptureLayout::Schweiz},      {"mnuTelekom", CaptureLayout::Telekom},
    };
    for (const auto &item : items) {
        // Copied so that the handler holds the value itself: the table is gone when the
        // constructor returns.
        const CaptureLayout layout = item.layout;
        host.commands().onCommand(QLatin1String(item.name),
                                  [this, layout] { captureFromClipboard(layout); });
    }
    host.commands().onCommand(QStringLiteral("mnuCDStarten"), [this] { bnCDAdressClick(); });
    // A tool button reports clicks of the left button only, so the right one is caught by an event
    // filter. Without a button there is nothing to watch.
    if (QToolButton *button = host.commands().toolButton(QStringLiteral("bnCDAdress")))
        button->installEventFilter(this);

    m_timAuto.setInterval(100);
    connect(&m_timAuto, &QTimer::timeout, this, [this] { timAutoTimer(); });
    // The timer stops first, so no later tick can reach m_auto after it has forgotten its state.
    host.run().onClose([this] {
        m_timAuto.stop();
        m_auto.forget();
    });
}

CaptureCommands::~CaptureCommands() = default;

// Shared end of the manual and the automatic way. The window test runs anew each time, because the
// version flags depend on which program is open at this moment.
void CaptureCommands::captureFromClipboard(CaptureLayout layout)
{
    CaptureContext context = CaptureContext::fromWindowTest(
        [this](const QString &className, const QString &titlePart) {
            return m_windows.findAppWindow(className, titlePart) != 0;
        });
    context.rememberedText = m_auto.rememberedText();
    const CaptureResult result = ClipboardCapture::capture(layout, m_clipboard.text(), context);
    // Done before the outcome is looked at, since a rewritten text goes back even when no address
    // came of it.
    if (result.clipboardText)
        m_clipboard.setText(*result.clipboardText);

    Dialogs &dialogs = m_host.services().dialogs();
    switch (result.outcome) {
    case CaptureResult::Outcome::NoText:
        dialogs.message(Dialogs::Icon::Information, result.message());
        break;
    case CaptureResult::Outcome::Unusable:
        QApplication::beep();
        dialogs.message(Dialogs::Icon::Information, result.message());
        break;
    case CaptureResult::Outcome::Unchanged:
        break;
    case CaptureResult::Outcome::Filled:
        m_edit.addFilledAddress(ClipboardCapture::caption(layout), result.address);
        break;
    }
}

// Starts or activates the program named by "Pfad". "Automatik" decides whether the timer watches
// for a copied entry afterwards; a missing key counts as on.
void CaptureCommands::bnCDAdressClick()
{
    AppServices &services = m_host.services();
    bool automatic = true;
    QString path;
    services.settingsFile().read([&](const IniFile &ini) {
        automatic = ini.readBool(kSection, QStringLiteral("Automatik"), true);
        path = ini.readString(kSection, QStringLiteral("Pfad"), QString());
    });
    // A start with "Automatik" off also ends a watch still running from an earlier start.
    if (automatic)
        m_timAuto.start();
    else
        m_timAuto.stop();

    switch (m_auto.start(path)) {
    case AutoCapture::Started::Activated:
    case AutoCapture::Started::Launched:
        break;
    case AutoCapture::Started::Failed:
        // Nothing runs that could be watched.
        m_timAuto.stop();
        // With the timer already stopped, no tick can arrive while this message is open.
        services.dialogs().error(
            QStringLiteral("Das Programm \"%1\" kann nicht gestartet werden.").arg(path));
        break;
    case AutoCapture::Started::NoProgram:
        services.dialogs().message(Dialogs::Icon::Information, noProgramMessage(), kNoProgramHelp);
        break;
    }
}

void CaptureCommands::timAutoTimer()
{
    // Waits while a dialog or another command has the window.
    RequestGate &gate = m_host.services().gate();
    // The timer keeps running here, so a tick that comes too early is simply repeated 100 ms
    // later.
    if (gate.busy() || !m_auto.ready())
        return;
    // One start gives one capture.
    m_timAuto.stop();
    // Held until the function returns, which covers the whole capture that fire() sets off. The
    // timer had to stop before, as a dialog opened by the capture runs an event loop that would
    // deliver more ticks.
    RequestGate::Hold hold(gate);
    m_auto.fire();
}

void CaptureCommands::bnCDAdressMouseUp()
{
    AppServices &services = m_host.services();
    QString choice;
    QString current;
    services.settingsFile().read([&](const IniFile &ini) {
        choice = ini.readString(kSection, QStringLiteral("Auswahl"), QString());
        current = ini.readString(kSection, QStringLiteral("Pfad"), QString());
    });
    // Empty pieces are dropped: "a;;b" gives two paths, and a trailing semicolon adds none. With
    // fewer than two there is nothing to choose and no menu appears.
    const QStringList paths = choice.split(u';', Qt::SkipEmptyParts);
    if (paths.size() <= 1)
        return;
    QToolButton *button = m_host.commands().toolButton(QStringLiteral("bnCDAdress"));
    QMenu menu(button ? static_cast<QWidget *>(button) : m_host.window());
    for (const QString &p : paths) {
        QAction *item = menu.addAction(p);
        item->setCheckable(true);
        // The tick marks the stored path and needs an exact match, case included.
        item->setChecked(p == current);
    }
    RequestGate::Hold hold(services.gate());
    const QPoint below = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    QAction *chosen = nullptr;
    // chosen stays null when the menu is dismissed. The action belongs to the menu, which lives to
    // the end of this function, so its text can still be read after exec().
    QObject::connect(&menu, &QMenu::triggered, [&chosen](QAction *item) { chosen = item; });
    menu.exec(below);
    if (!chosen)
        return;
    // Schablone1Click: the item's text becomes the path.
    const QString path = chosen->text().remove(u'&');
    // Only the setting changes; no program starts here. bnCDAdressClick reads the new path at its
    // next call.
    services.settingsFile().edit([&](IniFile &ini) {
        ini.writeString(kSection, QStringLiteral("Pfad"), path);
        if (!ini.save())
            services.dialogs().error(ini.errorString());
    });
}

// The release of the right button is used up here; everything else passes on, so the normal click
// of the button keeps working.
bool CaptureCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        bnCDAdressMouseUp();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
