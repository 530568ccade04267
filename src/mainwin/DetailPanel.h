#pragma once

#include "data/AddressView.h"
#include "shell/CommandHost.h"
#include "mainwin/DetailRows.h"
#include "mainwin/TextFit.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class Dialogs;
class QPlainTextEdit;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QToolButton;

// What a click on the detail panel asks the edit dialog to focus.
// The detail notebook of the main window: the current address as an icon-led
// grid with its Info text below, and its picture on a second page. The tab
// set that switches the pages is a separate widget for the window to place
// below the notebook.
class DetailPanel : public QWidget {
    Q_OBJECT
public:
    // The picture commands ask through the dialogs; their file dialog
    // starts in the program directory.
    DetailPanel(AddressView &list, Dialogs &dialogs, const QString &programDirectory,
                QWidget *parent = nullptr);
    ~DetailPanel() override;

    // "TabSet1". Created with the panel's parent (the panel itself when it has
    // none; the window reparents it then). Deleted with the panel.
    QTabBar *tabSet() const;

    // Shows the name list's current address, or clears the grid when there
    // is none. Does not touch the picture: call checkPicture() after the
    // current address changed.
    void showAddress();
    // Loads or releases the picture for the current address and page.
    void checkPicture();

    int activePage() const;         // 0 data, 1 picture
    void setActivePage(int page);

    // Height of the grid above the splitter ("Splitter"/"Relation2"). May be
    // set before the panel is shown.
    int detailGridHeight() const;
    void setDetailGridHeight(int height);

    // Follows the address commands: off clears the Info text and disables
    // the notebook and the tab set.
    void setAddressEnabled(bool on);

    // The Info text's lines as shown, wrapped lines apart (the single-address
    // printout prints them). None when Info is empty.
    QStringList infoLines() const;

signals:
    void editRequested(const EditFocus &request);
    void modified();        // the picture path of the current address changed
    void pageSwitched();    // the window lays itself out again

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void TabSet1Change(int page);
    void sbAddPicClick();
    void sbRemovePicClick();

    void setRows(const DetailRows &rows);
    void updateRowHeights();
    void applyGridHeight();
    bool hasEntries() const { return !m_list.names().isEmpty(); }

    AddressView &m_list;
    Dialogs &m_dialogs;
    QString m_programDirectory;
    DetailRows m_rows;
    QString m_shownInfo; // what the memo was last given
    std::optional<TextFit> m_fit; // of the grid's font
    QImage m_picture;   // filled only while the picture page shows
    int m_pendingGridHeight = -1;
    bool m_gridPressed = false;
    bool m_memoPressed = false;
    bool m_dummyPressed = false;
    QString m_pressedLine;

    QPointer<QTabBar> TabSet1;
    QSplitter *Splitter1 = nullptr;
    QStackedWidget *m_pages = nullptr;
    QTableWidget *sgAdress = nullptr;
    QPlainTextEdit *memo1 = nullptr;
    QWidget *sgDummy = nullptr;
    QWidget *pbBild = nullptr;
    QToolButton *sbAddPic = nullptr;
    QToolButton *sbRemovePic = nullptr;
};
