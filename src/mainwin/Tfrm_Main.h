#pragma once

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "mainwin/MainView.h"
#include "shell/CommandHost.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class AdresseTopicSource;
class AppServices;
class DetailPanel;
class IniFile;
class MainCommands;
class NameGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class StatusPanel;
class Tf_Progress;
class TopicSource;

// The address book window: it builds the controls, lays them out, starts
// and closes the run, and hosts the command groups. What the name list
// shows is MainView's, the menus and buttons are MainCommands'.
class Tfrm_Main : public QMainWindow,
                  private CommandHost,
                  private HostChrome,
                  private HostRun,
                  private MainView::Frame {
    Q_OBJECT
public:
    // The services of the run; they outlive the window.
    explicit Tfrm_Main(AppServices &services, QWidget *parent = nullptr);
    ~Tfrm_Main() override;

    // Reads the settings and the data file and applies the start view; the
    // first command-line argument may ask for another start view.
    void startUp(const QString &firstArgument = QString());
    // The command groups' start steps, once the window is shown.
    void runStartSteps();
    // A command group made after the program's own, as Controllers.cpp
    // makes them (tests plug in stand-ins this way).
    void addController(const std::function<std::unique_ptr<Controller>(CommandHost &)> &make);

    AddressBook &book() override { return m_book; }
    AddressView &list() override { return m_list; }
    AppServices &services() override { return m_services; }
    MainView &mainView() { return *m_view; }
    MainCommands &mainCommands() { return *m_commands; }
    QMenuBar *menuBar() override { return QMainWindow::menuBar(); }
    Tf_Progress *progress() const { return m_progress; }
    QAction *command(const QString &name) const;
    // The values of the current address for other programs.
    TopicSource *topicSource() const;

    bool saveDataFile();
    // The request of another program to show an address.
    void showAddressById(qint32 id);
    void bringToFront();
    // After the window is shown: the detail grid's stored height, else the
    // page height less 60.
    void applyDetailGridHeight();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createSearchBar();
    void createClientArea();
    void startUp(IniFile &ini, const QString &firstArgument);
    void readSettings(IniFile &ini);
    // The box fonts of the "Font" settings.
    void applyFontSettings(const IniFile &ini);
    void writeSettingsAtClose(IniFile &ini);
    void showAbout();
    bool rowsOverflowGrid() const;

    // CommandHost
    QWidget *window() override { return this; }
    HostCommands &commands() override;
    HostView &view() override { return *m_view; }
    HostChrome &chrome() override { return *this; }
    HostRun &run() override { return *this; }
    // HostChrome
    void arrangeToolbar() override;
    void applyFontSettings() override;
    void showHint(const QString &text) override;
    // HostRun
    void onStart(std::function<void()> step) override { m_startSteps.push_back(std::move(step)); }
    void onClose(std::function<void()> step) override { m_closeSteps.push_back(std::move(step)); }
    bool save() override { return saveDataFile(); }
    void quit(Quit how) override;
    ProgressSink progressSink() override;
    // MainView::Frame
    void layoutWindow() override;
    void relayoutIfNeeded() override;
    void columnsChanging(const QString &searchField1, const QString &searchField2,
                         bool sorted) override;

    AppServices &m_services;
    AddressBook &m_book; // the open data file's
    AddressView m_list;  // what the name list shows of it
    std::unique_ptr<AdresseTopicSource> m_topicSource;
    std::vector<std::function<void()>> m_startSteps;
    std::vector<std::function<void()>> m_closeSteps;

    QWidget *pnFunc = nullptr;
    QWidget *pnSymbol2 = nullptr;
    QWidget *pnSuche = nullptr;
    QLabel *lbSuchen = nullptr;
    QLineEdit *txtSuchen = nullptr;
    QWidget *pnKat = nullptr;
    QLabel *lblKat = nullptr;
    QComboBox *cboAnsicht = nullptr;
    QWidget *pnBackGround = nullptr;
    NameGrid *sgNames = nullptr;
    DetailPanel *TabN1 = nullptr;
    QTabBar *TabSet1 = nullptr;
    StatusPanel *Panel3D2 = nullptr;
    Tf_Progress *m_progress = nullptr;

    MainCommands *m_commands = nullptr;   // owned as a child object
    std::unique_ptr<MainView> m_view;
    std::vector<std::unique_ptr<Controller>> m_controllers;

    // Layout state.
    int m_splitterRelation = 50;
    int m_lastFirstColumn = -1;     // what the layout gave the first column
    bool m_rowsOverflow = false;
    bool m_restoringPosition = false;
    bool m_inLayout = false;
    int m_detailGridHeight = 0;
    int m_designedGridHeight = 330;

    // Settings read at start.
    bool m_startLast = true;
    qint32 m_lastAdrId = 0;
    // Set when the run ends without saving the book over the data file.
    bool m_discard = false;
};
