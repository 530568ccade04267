#pragma once

#include "data/AddressView.h"
#include "mainwin/NameListView.h"
#include "shell/HostView.h"

#include <QObject>

class AppServices;
class DetailPanel;
class IniFile;
class MainCommands;
class NameGrid;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QTabBar;
class StatusPanel;

// The view of the address book in the main window: the name grid, the
// search box, the category box, the detail panel and the status bar, and the
// state of what they show (the category or selection, only the marked
// addresses). It follows the address book and turns the user's keys and
// clicks in these controls into the book's changes.
class MainView : public QObject, public HostView, private AddressViewListener {
    Q_OBJECT
public:
    struct Controls {
        NameGrid *sgNames;
        QLineEdit *txtSuchen;
        QLabel *lblKat;
        QComboBox *cboAnsicht;
        DetailPanel *TabN1;
        QTabBar *TabSet1;
        StatusPanel *Panel3D2;
    };
    // What the view asks of the window around it.
    class Frame {
    public:
        virtual ~Frame() = default;
        virtual void layoutWindow() = 0;
        // Lays out again when the rows now overflow the grid or no longer do.
        virtual void relayoutIfNeeded() = 0;
        // The name list's columns change to these now.
        virtual void columnsChanging(const QString &searchField1, const QString &searchField2,
                                     bool sorted) = 0;
    };

    MainView(AddressView &list, AppServices &services, MainCommands &commands,
             const Controls &controls, Frame &frame, QObject *parent = nullptr);
    ~MainView() override;

    // HostView
    bool showAddress(qint32 id) override;
    void refreshCurrent() override;
    void refreshAddresses() override;
    QString searchText() override;
    bool onlyMarked() override { return m_onlyMarked; }
    void setOnlyMarked(bool onlyMarked) override { m_onlyMarked = onlyMarked; }
    void showView(bool onlyMarked) override;
    void showMarkedOnly() override;
    void showRecords(const std::vector<int> &records, const QString &selectionName) override;
    QString shownCategory() override;
    QStringList categories() override;
    void setCategories(const QStringList &list) override;
    void refreshCategories() override;
    void setSortOrder(const QString &searchField1, const QString &searchField2, bool sorted,
                      const std::function<void()> &showAgain) override;

    void lbNamesClick();                 // show the current address
    void cboAnsichtChange();             // apply the category view
    void updateStatusBar();
    void Setmarked();                    // recount the marks
    void enableAddressCommands(bool on);
    // With the settings file that the caller holds open (it may write the
    // default categories into it).
    void fillCategoryBox(IniFile &ini);
    void showAllAddresses();             // "Alle anzeigen"
    bool SetStartView(const QString &argument);
    // After loading: the grid with its current entry, then the address last
    // shown when lastId is not 0.
    void showLoaded(qint32 lastId);
    // The hint of the search box names the first search field.
    void updateSearchHint();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // AddressViewListener
    void addressAdded(int recordIndex, int row) override;
    void addressChanged(int recordIndex, int fromRow, int toRow) override;
    void listChanged() override;
    void marksChanged() override;
    void currentChanged(int row) override;
    void modifiedChanged(bool modified) override;

    void fillCategoryBox();
    void selectFirstCategoryAndApply();
    // Makes the row current and shows it, also when it was current already.
    void setCurrentEntry(int row);
    void selectGridRow(int row);
    void putIntoSearchBox(const QString &text);
    void txtSuchenChange(const QString &text);
    bool searchKey(QKeyEvent *key);
    bool gridKey(QKeyEvent *key);
    bool gridMouse(QMouseEvent *mouse);
    // Ctrl+click and Shift+click on a grid row; false for a plain click.
    bool markClick(int row, Qt::KeyboardModifiers modifiers);
    // Makes the listed entry with the ID current, its name in the search
    // box; false when the list has no such address.
    bool showEntryWithId(qint32 id);

    AddressView &m_list;
    AppServices &m_services;
    MainCommands &m_commands;
    Controls m_c;
    Frame &m_frame;

    // What the view shows.
    QString m_selectionName;             // a selection or find result; empty for a category
    bool m_onlyMarked = false;
    // Guards against the controls' own signals while the program sets them.
    bool m_textByProgram = false;
    bool m_searchRunning = false;
    bool m_syncingGrid = false;
    NameListView::LiveCount m_live;
};
