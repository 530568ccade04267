#pragma once

#include "data/AddressBook.h"
#include "mainwin/Commands.h"
#include "shell/CommandHost.h"

#include <QHash>
#include <QSet>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class AdresseTopicSource;
class AppServices;
class DetailPanel;
class IniFile;
class NameGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabBar;
class QToolButton;
class StatusPanel;
class Tf_Progress;
class TopicSource;

// The address book window: name list with search and category view, the
// detail panel, menus, toolbar and status bar.
class Tfrm_Main : public QMainWindow, private CommandHost, private AddressBookListener {
    Q_OBJECT
public:
    // The services of the run; they outlive the window.
    explicit Tfrm_Main(AppServices &services, QWidget *parent = nullptr);
    ~Tfrm_Main() override;

    // Reads the settings and the data file and applies the start view; the
    // first command-line argument may ask for another start view.
    void startUp(const QString &firstArgument = QString());

    AddressBook &book() override { return m_book; }
    AppServices &services() override { return m_services; }
    // The command groups' start steps, once the window is shown.
    void runStartSteps();
    Tf_Progress *progress() const { return m_progress; }
    QAction *command(const QString &name) const { return m_actions.value(name); }
    // The values of the current address for other programs.
    TopicSource *topicSource() const;

    // Operations other windows call.
    void lbNamesClick();                 // show the current address
    void cboAnsichtChange();             // apply the category view
    void updateStatusBar();
    void enableAddressCommands(bool on);
    void relayoutIfNeeded();
    void layoutWindow();
    void fillCategoryBox();
    void showAllAddresses();             // "Alle anzeigen"
    void selectFirstCategoryAndApply();
    bool SetStartView(const QString &argument);
    void Setmarked();                    // recount the marks
    bool saveDataFile();
    // The request of another program to show an address.
    void showAddressById(qint32 id);
    void bringToFront();
    void setSelectionName(const QString &name);
    // After the window is shown: the detail grid's stored height, else the
    // page height less 60.
    void applyDetailGridHeight();

    // The edit command; opened from the detail panel with what to focus.
    void editAddress(const EditFocus *focus = nullptr);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createMenus();
    void createToolbar();
    void createSearchBar();
    void createClientArea();
    void arrangeToolbar();
    void startUp(IniFile &ini, const QString &firstArgument);
    void readSettings(IniFile &ini);
    // With the settings file that the caller holds open (it may write the
    // default categories into it).
    void fillCategoryBox(IniFile &ini);
    void applyFontSettings(bool larger, bool bold);
    void writeSettingsAtClose();
    void writeSettingsAtClose(IniFile &ini);
    void setCurrentEntry(int index);
    void selectGridRow(int index);
    void txtSuchenChange(const QString &text);
    bool searchKey(QKeyEvent *key);
    bool gridKey(QKeyEvent *key);
    bool gridMouse(QMouseEvent *mouse);
    void putIntoSearchBox(const QString &text);
    void showHelp(int context);
    void showAbout();
    void updateCommandStates();
    bool rowsOverflowGrid() const;
    // Makes the entry of the address with the ID current, its name in the
    // search box; nothing when the list has no such address.
    void showEntryWithId(qint32 id);

    // Ctrl+click and Shift+click on a grid row; false for a plain click.
    bool markClick(int row, Qt::KeyboardModifiers modifiers);
    // Whether the key is the shortcut of a marking command; those win over
    // the search box's own keys (Ctrl+A).
    bool isMarkShortcut(const QKeyEvent *key) const;

    // What the command groups of the subsystems get (CommandHost).
    QWidget *window() override { return this; }
    void onCommand(const QString &name, std::function<void()> handler) override;
    QToolButton *toolButton(const QString &name) override { return m_buttons.value(name); }
    void onStart(std::function<void()> step) override { m_startSteps.push_back(std::move(step)); }
    void onEdit(std::function<void(const EditFocus *)> handler) override { m_edit = std::move(handler); }
    bool save() override { return saveDataFile(); }
    void refreshCurrent() override;
    void onStoredSelection(std::function<bool(const QString &)> handler) override
    {
        m_storedSelection = std::move(handler);
    }
    void runCommand(const QString &name) override;
    QString searchText() override;
    bool onlyMarked() override { return m_onlyMarked; }
    void setOnlyMarked(bool onlyMarked) override { m_onlyMarked = onlyMarked; }
    void setSortOrder(const QString &searchField1, const QString &searchField2, bool sorted,
                      const std::function<void()> &showAgain) override;
    void showRecords(const std::vector<int> &records, const QString &selectionName) override;
    void marksChanged() override;
    void setCanUndo(bool canUndo) override;
    // The category box with the list and "*.* Alle"; its entry stays
    // selected when still listed, else the first.
    void setCategories(const QStringList &list) override;
    // The categories the category box offers, without "*.* Alle".
    QStringList categories() override;
    QString shownCategory() override;
    // The name list follows the address book (AddressBookListener).
    void addressAdded(int recordIndex) override;
    void addressChanged(int recordIndex) override;
    void listChanged() override;
    ProgressSink progressSink() override;
    void refreshCategories() override;
    void refreshAddresses() override;
    void showView(bool onlyMarked) override;
    void showMarkedOnly() override;
    // Commands that a group registered; they count as built.
    QSet<QString> m_registered;
    std::vector<std::function<void()>> m_startSteps;
    std::function<void(const EditFocus *)> m_edit;
    std::function<bool(const QString &)> m_storedSelection;
    std::vector<std::unique_ptr<Controller>> m_controllers;

    AppServices &m_services;
    AddressBook m_book;
    std::unique_ptr<AdresseTopicSource> m_topicSource;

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
    QMenu *popListe = nullptr;
    Tf_Progress *m_progress = nullptr;

    QHash<QString, QAction *> m_actions;
    QHash<QString, QToolButton *> m_buttons;
    Commands::State m_state;

    // View state.
    QString m_selectionName;
    bool m_onlyMarked = false;
    bool m_textByProgram = false;
    bool m_searchRunning = false;

    // Layout state.
    int m_splitterRelation = 50;
    int m_lastFirstColumn = -1;     // what the layout gave the first column
    bool m_rowsOverflow = false;
    bool m_restoringPosition = false;
    bool m_inLayout = false;
    bool m_syncingGrid = false;
    int m_detailGridHeight = 0;
    int m_designedGridHeight = 330;

    // Settings read at start.
    bool m_startLast = true;
    qint32 m_lastAdrId = 0;
};
