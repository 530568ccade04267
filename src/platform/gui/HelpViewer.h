#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class DesktopLauncher;
class Dialogs;
class QTextBrowser;

// The program's help: one HTML page beside the program, "Vld20.html", with a
// section per help context. Windows get the viewer passed in; tests pass a
// RecordingHelpViewer.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;

    // Shows the help at the anchor; the empty anchor shows its beginning.
    virtual void showTopic(const QString &anchor) = 0;

    // Help context n is the anchor "ctx<n>"; 0 (no context) shows the beginning.
    void showContext(int context) { showTopic(contextAnchor(context)); }
    void showIndex() { showTopic(QStringLiteral("index")); }
    void showHelpOnHelp() { showTopic(QStringLiteral("help-on-help")); }

    static QString contextAnchor(int context);
    // File URL of the help file in the program directory, with the anchor as fragment.
    static QUrl helpUrl(const QString &programDirectory, const QString &anchor);
};

// Opens the help file in the desktop's browser; says so through the dialogs
// when it cannot. A desktop without a program for web pages would hand the
// file to whatever claims HTML (a terminal, an editor), so there the help
// opens in a window of its own.
class DesktopHelpViewer : public HelpViewer {
public:
    using Opener = std::function<bool(const QUrl &)>;
    // The opener defaults to QDesktopServices::openUrl, the desktop to the
    // system's; tests pass their own.
    DesktopHelpViewer(const QString &programDirectory, Dialogs &dialogs, Opener open = {},
                      DesktopLauncher *desktop = nullptr);
    ~DesktopHelpViewer() override;

    void showTopic(const QString &anchor) override;

    // The own window once it was needed, else nullptr.
    QTextBrowser *ownViewer() const { return m_browser.get(); }

private:
    void showOwn(const QUrl &url);

    QString m_programDirectory;
    Dialogs &m_dialogs;
    Opener m_open;
    DesktopLauncher *m_desktop;
    std::unique_ptr<DesktopLauncher> m_systemDesktop;
    std::unique_ptr<QTextBrowser> m_browser;
};
