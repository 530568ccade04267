/*
 * Brings a directory CD program to the front or starts it, then completes the copy of an entry for
 * the capture. start() chooses a target text, and that text steers the rest: ready() tests windows
 * or the clipboard for it, and fire() picks its keystrokes, waits and window commands by it before
 * calling m_capture. start() has to come first, because it also remembers the clipboard text that
 * clipboardChanged() compares with. The caller polls ready() and calls fire() once it returns
 * true.
 */
#include "capture/AutoCapture.h"

#include "platform/WindowSystem.h"

const QString AutoCapture::kAdresseBearbeiten = QStringLiteral("Adresse bearbeiten");
// This text and kAchtung are also used as window titles by ready(), so changing them changes what
// is waited for.
const QString AutoCapture::kHinweis = QStringLiteral("Hinweis");
const QString AutoCapture::kAchtung = QStringLiteral("Achtung!");
const QString AutoCapture::kDTInfo = QStringLiteral("DT-Info");
const QString AutoCapture::kTeilnehmerVollanzeige = QStringLiteral("Teilnehmer-Vollanzeige");
const QString AutoCapture::kTfdV9 = QStringLiteral("TFD-V9");
const QString AutoCapture::kSchweiz = QStringLiteral("Telefonbuch-CD:Schweiz");

namespace {

const QString kDInfo97Main = QStringLiteral("D-Info '97 - Adress- und Telefonauskunft Deutschland");
const QString kTfdTitle = QStringLiteral("Das Telefonbuch für Deutschland");

// The address window of D-Info and KlickTel, of either class.
WindowSystem::Window addressWindow(WindowSystem &w)
{
    const QString title = QStringLiteral("Adressanzeige");
    if (const auto found = w.findTitled(title, QStringLiteral("TAdressen")))
        return found;
    return w.findTitled(title, QStringLiteral("TkTel99AdressenF"));
}

// The versions whose address window the capture waits for.
bool showsAddressWindow(WindowSystem &w)
{
    const QString app = QStringLiteral("TApplication");
    return w.findTitled(QStringLiteral("KlickTel Deutschland"), app)
           || w.findExact(QStringLiteral("TMAINF"), kDInfo97Main)
           || w.findTitled(QStringLiteral("D-Info '99"))
           || w.findTitled(QStringLiteral("klickTel 99"), app);
}

void removeLf(QString &text)
{
    text.remove(u'\n');
}

// Has to run before removeLf(), which would take the \n out of each pair and leave the \r behind.
void removeTrailingLfCr(QString &text)
{
    while (text.endsWith(QStringLiteral("\n\r")))
        text.chop(2);
}

} // namespace

AutoCapture::AutoCapture(WindowSystem &windows, CaptureClipboard &clipboard, RunCapture capture)
    : m_windows(windows)
    , m_clipboard(clipboard)
    , m_capture(std::move(capture))
{
}

// Tests the whole path without regard to case, so a folder name counts as much as the program's
// own. The first match wins.
QString AutoCapture::targetForPath(const QString &path)
{
    const QString p = path.toUpper();
    const auto has = [&p](const char *part) { return p.contains(QLatin1String(part)); };
    if (has("DTINFO"))
        return kDTInfo;
    if (has("TELCD"))
        return kSchweiz;
    if (has("TFD.EXE"))
        return kTfdV9;
    // A path with DINFO\START.EXE gives kHinweis, one with DINFO\DINFO32.EXE gives
    // kAdresseBearbeiten.
    if (has("DINFO") || has("KTEL32"))
        return has("DINFO32") || has("DINFO16") || has("KTEL32") ? kAdresseBearbeiten : kHinweis;
    if (has("TBCD"))
        return kTeilnehmerVollanzeige;
    // Any other path gets the target that start() also uses for a running Tele-Info.
    return kAchtung;
}

AutoCapture::Started AutoCapture::start(const QString &path)
{
    // Emptied before the text is remembered, so that copying the same entry as last time still
    // counts as a change. A clipboard without text is remembered as an empty string.
    m_clipboard.clear();
    m_remembered = m_clipboard.text().value_or(QString());

    WindowSystem &w = m_windows;
    WindowSystem::Window found = w.findTitled(QStringLiteral("D-Info"));
    if (!found)
        found = w.findTitled(QStringLiteral("KlickTel"));
    if (found) {
        m_target = showsAddressWindow(w) ? kAdresseBearbeiten : kHinweis;
        const auto address = w.findTitled(QStringLiteral("Adressanzeige -"));
        // The address window stands for a main window that is not shown.
        const auto front = w.info(found).visible && !address ? found : address;
        // Null when the main window is hidden and there is no address window to take its place.
        if (front)
            w.activate(front);
        return Started::Activated;
    }
    // All the lookups are done before the loop, and the first row with a window wins. The order of
    // the rows is therefore the priority when several of these programs are running.
    const struct {
        WindowSystem::Window window;
        const QString &target;
    } others[] = {
        {w.findTitled(QStringLiteral("Tele-Info")), kAchtung},
        {w.findTitled(QStringLiteral("Spezial")), kAchtung},
        {w.findTitled(QStringLiteral("DT-Info")), kDTInfo},
        {w.findExact(QStringLiteral("TELEKOM"), QStringLiteral("Telefonbuch für Deutschland")),
         kTeilnehmerVollanzeige},
        {w.findExact(QString(), kTfdTitle), kTfdV9},
        {w.findTitled(QStringLiteral("Telefonbuch-CD")), kSchweiz},
    };
    for (const auto &o : others) {
        if (o.window) {
            w.activate(o.window);
            m_target = o.target;
            return Started::Activated;
        }
    }
    if (path.isEmpty())
        return Started::NoProgram;
    // Nothing is running yet whose windows could be examined, so the path alone decides.
    m_target = targetForPath(path);
    return w.startProgram(path) ? Started::Launched : Started::Failed;
}

// A clipboard that offers no text counts as unchanged.
bool AutoCapture::clipboardChanged()
{
    const std::optional<QString> text = m_clipboard.text();
    return text && *text != m_remembered;
}

bool AutoCapture::ready()
{
    WindowSystem &w = m_windows;
    // Changed text alone is not enough here: something copied in another program must not trigger
    // the capture while no such window is open.
    if (m_target == kAdresseBearbeiten)
        return clipboardChanged() && (w.findTitled(QStringLiteral("D-Info '99")) || addressWindow(w));
    if (m_target == kHinweis || m_target == kAchtung)
        return w.findExact(QString(), m_target, true) != 0;
    if (m_target == kDTInfo || m_target == kSchweiz)
        return clipboardChanged();
    if (m_target == kTeilnehmerVollanzeige)
        return w.findTitled(QStringLiteral("Teilnehmer-Vollanzeige")) != 0;
    if (m_target == kTfdV9)
        return clipboardChanged() && w.findTitled(kTfdTitle);
    // After forget() the target is empty, and it is never ready.
    return false;
}

void AutoCapture::waitForCopy()
{
    // Keystrokes reach the program after they are sent; the clipboard is
    // read once the program has copied, or after a second at the most.
    constexpr int kStep = 50;
    // With steps of 50 ms and a limit of 1000 that is at most 20 waits. Running out of time is not
    // reported; the caller goes on with what the clipboard holds.
    for (int waited = 0; waited < kCopyWait && !clipboardChanged(); waited += kStep)
        m_windows.wait(kStep);
}

void AutoCapture::minimizeByKeys()
{
    // The window menu of the active program, and its minimise item.
    m_windows.sendKeys({QStringLiteral("Alt+Space"), QStringLiteral("N")});
}

// Every branch calls m_capture last, when the clipboard is complete. The target stays set, so a
// second call would send the keystrokes again.
void AutoCapture::fire()
{
    WindowSystem &w = m_windows;
    if (m_target == kAdresseBearbeiten) {
        if (const auto d99 = w.findTitled(QStringLiteral("D-Info '99"))) {
            w.minimize(d99);
        } else {
            if (const auto address = addressWindow(w))
                w.close(address);
            w.wait(100);
            auto main = w.findExact(QStringLiteral("TMAINF"), kDInfo97Main);
            // The space at the end belongs to the title searched for; trimming it would change the
            // lookup.
            if (!main)
                main = w.findExact(QStringLiteral("TApplication"),
                                   QStringLiteral("KlickTel Deutschland '98 - Adress- und Telefonauskunft "));
            if (!main)
                main = w.findExact(QStringLiteral("TMainF"),
                                   QStringLiteral("klickTel 99 - Die Telefonauskunft in Ihrem PC"));
            // The minimise keys go to whichever program is active, so the main window is activated
            // and given time first. A hidden one is left alone.
            if (main && w.info(main).visible) {
                w.activate(main);
                w.wait(500);
                minimizeByKeys();
                w.wait(200);
            }
        }
        m_capture(CaptureLayout::DInfo);
    } else if (m_target == kHinweis) {
        // Closes the program's note and copies the entry.
        w.sendKeys({QStringLiteral("Enter"), QStringLiteral("Shift+Tab"), QStringLiteral("Enter")});
        waitForCopy();
        minimizeByKeys();
        m_capture(CaptureLayout::DInfo);
    } else if (m_target == kAchtung) {
        w.sendKeys({QStringLiteral("Enter")});
        w.wait(300);
        // Sent only while this window is there, as Alt+F4 would otherwise reach another window.
        if (w.findExact(QString(), QStringLiteral("Informationen zum Teilnehmer")))
            w.sendKeys({QStringLiteral("Alt+F4")});
        minimizeByKeys();
        m_capture(CaptureLayout::TeleInfo);
    } else if (m_target == kDTInfo || m_target == kSchweiz) {
        const bool dt = m_target == kDTInfo;
        // ready() has already seen the copied text, so no copy keys are sent. The program comes to
        // the front only so that the minimise keys reach it.
        if (const auto program =
                w.findTitled(dt ? QStringLiteral("DT-Info") : QStringLiteral("Telefonbuch-CD")))
            w.activate(program);
        w.wait(300);
        minimizeByKeys();
        w.wait(500);
        m_capture(dt ? CaptureLayout::DTInfo : CaptureLayout::Schweiz);
    } else if (m_target == kTeilnehmerVollanzeige) {
        // The entry is fetched in two copies with the same keys. The second replaces the first on
        // the clipboard, so part1 is read before the keys are sent again.
        const QStringList copy = {QStringLiteral("Tab"), QStringLiteral("Ctrl+Insert")};
        QString part1, part2;
        w.sendKeys(copy);
        w.wait(500);
        if (const auto text = m_clipboard.text()) {
            part1 = *text;
            w.wait(200);
            removeTrailingLfCr(part1);
            // Separates a street from its number: in "Musterstr.5" the match is at 6, and the
            // space goes in at 10, giving "Musterstr. 5". Only the first match is treated, and
            // none is added where "str." ends the text.
            const qsizetype street = part1.indexOf(QStringLiteral("str."));
            if (street >= 0 && street + 4 < part1.size())
                part1.insert(street + 4, u' ');
            removeLf(part1);
        }
        w.sendKeys(copy);
        w.wait(500);
        if (const auto text = m_clipboard.text()) {
            part2 = *text;
            w.wait(200);
            removeLf(part2);
        }
        // The callback is given only a layout, so the joined text has to travel over the
        // clipboard. A copy that yielded no text adds an empty part.
        m_clipboard.setText(part1 + part2);
        w.sendKeys({QStringLiteral("Alt+S")});
        minimizeByKeys();
        m_capture(CaptureLayout::Telekom);
    } else if (m_target == kTfdV9) {
        if (const auto program = w.findTitled(kTfdTitle))
            w.minimize(program);
        // The autumn-1999 preparation puts its text on the clipboard.
        m_capture(CaptureLayout::TelekomHerbst99);
    }
}
