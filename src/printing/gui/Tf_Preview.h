#pragma once

#include "printing/AddressSequence.h"
#include "printing/PageRenderer.h"
#include "printing/PreviewGeometry.h"
#include "printing/PrintJob.h"
#include "printing/gui/PrintOut.h"

#include <QDialog>

#include <memory>

class AddressView;
class AppServices;
class QLabel;
class QScrollArea;
class QToolButton;
class Tf_Preview;

// The print area on the sheet: paints the current page, and the ruler when
// the margins are shown.
class TShow : public QWidget {
    Q_OBJECT
public:
    explicit TShow(Tf_Preview *preview, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tf_Preview *m_preview;
};

// The sheet around the print area: white, or grey outside the printable
// area while the margins are shown.
class PreviewSheet : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setGrey(bool grey);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_grey = false;
};

// The page preview of one print job; also prints the job without being
// shown.
class Tf_Preview : public QDialog {
    Q_OBJECT
public:
    // Builds the sequence, sets up the printer, counts the pages. state is
    // the page state of the run, kept beyond the window.
    Tf_Preview(AppServices &services, TPrintJob &job, const AddressView &list,
               PageState &state, const QStringList &userFieldNames, QWidget *parent = nullptr);
    ~Tf_Preview() override;

    int pageCount() const { return m_state.total; }
    int currentPage() const { return m_state.current; }
    const AddressSequence &sequence() const { return m_out->sequence(); }
    PreviewGeometry::Sheet sheet() const { return m_out->sheet(); }
    QString printStamp() const { return m_out->printStamp(); }
    bool zoomed() const { return m_zoom; }

    // Prints pages from … to; false when nothing was printed.
    bool printPages(int from, int to);
    void bnPrintDirectClick();   // every page
    void bnPrintClick();         // the print dialog's range

    void bnFirstPageClick();
    void bnDecPageClick();
    void bnIncPageClick();
    void bnLastPageClick();
    void bnZoomClick();
    void bnUnzoomClick();

    QLabel *pnStatus;
    QToolButton *bnFirstPage;
    QToolButton *bnDecPage;
    QToolButton *bnIncPage;
    QToolButton *bnLastPage;
    QToolButton *bnUnzoom;
    QToolButton *bnZoom;
    QToolButton *sbRand;
    QToolButton *bnPrintDirect;
    QToolButton *bnPrint;
    QToolButton *bnESC;
    QLabel *lbPaperSize;
    QLabel *lbFontName;
    QLabel *lbFontSize;
    QScrollArea *ScrollBox;
    PreviewSheet *Shape1;
    TShow *Show;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TShow;
    void createControls();
    void showStatusTexts();
    void fitSheet();
    void drawPage(QPainter &painter);
    void showPage();

    AppServices &m_services;
    TPrintJob &m_job;
    PageState &m_state;
    std::unique_ptr<PrintOut> m_out;
    bool m_zoom = false;
};
