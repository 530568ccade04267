#pragma once

#include "printing/AddressSequence.h"
#include "printing/PageRenderer.h"
#include "printing/PreviewGeometry.h"
#include "printing/PrintJob.h"

#include <QStringList>

#include <functional>
#include <memory>

class AddressView;
class AppServices;

// A printout ready to print: the job's paper and orientation set on the
// current printer, its renderer, and the counting pass done (which lays out
// page 1 too). The preview shows its pages; the command line prints them
// without a window.
class PrintOut {
public:
    PrintOut(AppServices &services, TPrintJob &job, const AddressView &list, PageState &state,
             const QStringList &userFieldNames,
             std::function<void(const QString &)> showPageText = {});
    ~PrintOut();

    PageRenderer &renderer() { return *m_renderer; }
    const AddressSequence &sequence() const { return m_sequence; }
    const PreviewGeometry::Sheet &sheet() const { return m_sheet; }
    // The sheet as the current printer measures it now.
    void refreshSheet();
    QString printStamp() const { return m_stamp; }
    int pageCount() const { return m_state.total; }

    // Pages from..to on the current printer; false when nothing was printed
    // (the printer says why through the dialogs).
    bool printPages(int from, int to);

private:
    void setUpPage();

    AppServices &m_services;
    TPrintJob &m_job;
    PageState &m_state;
    AddressSequence m_sequence;
    std::unique_ptr<PageRenderer> m_renderer;
    PreviewGeometry::Sheet m_sheet;
    QString m_stamp;
};
