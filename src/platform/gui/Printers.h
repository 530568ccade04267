#pragma once

#include "platform/PageSetup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Dialogs;
class QPrinter;
class QWidget;

// The printers of the system behind one small interface, so that the print
// dialog and the preview can be tested without a printer. The program makes
// the Qt implementation; tests make a ScriptedPrinters.
class Printers {
public:
    using Orientation = PageSetup::Orientation;
    using Measurements = PageSetup::Measurements;

    // A page range chosen in the print dialog; both 0 when the user asked
    // for all pages.
    struct PageRange {
        int from = 0;
        int to = 0;
    };

    virtual ~Printers() = default;

    // The entry that prints into a PDF file; always listed last.
    static QString pdfPrinterName() { return QStringLiteral("PDF-Datei"); }

    // The installed printers, sorted, and the PDF entry.
    virtual QStringList names() const = 0;
    virtual QString current() const = 0;
    // false when no such printer is installed; the current one stays.
    virtual bool setCurrent(const QString &name) = 0;

    virtual void setOrientation(Orientation orientation) = 0;
    // "DIN A4", "DIN A5" and "DL"; other names leave the paper as it is.
    virtual void setPaper(const QString &name) = 0;
    // The paper in force: "DIN A4", "DIN A5", "DL" or the platform's name.
    virtual QString paperName() const = 0;
    // For index cards: the printer's highest resolution, and grey on a
    // printer without colour.
    virtual void setHighQuality() = 0;
    virtual Measurements measurements() const = 0;

    // The platform's page setup dialog; false when cancelled.
    virtual bool pageSetup(QWidget *parent) = 0;
    // The print dialog with pages minPage … maxPage; nullopt when cancelled.
    virtual std::optional<PageRange> printDialog(QWidget *parent, int minPage, int maxPage) = 0;

    // The printer to paint the next document on, ready for QPainter::begin;
    // nullptr when the user cancelled (the file name of the PDF entry).
    virtual QPrinter *startDocument(const QString &title) = 0;
};

// The Qt implementation: CUPS printers through QPrinterInfo, and the PDF
// entry, which asks for the file name through Dialogs.
class QtPrinters : public Printers {
public:
    // Made after the application and gone before it: the printer must not
    // outlive Qt's print support.
    explicit QtPrinters(Dialogs &dialogs);
    ~QtPrinters() override;

    QStringList names() const override;
    QString current() const override;
    bool setCurrent(const QString &name) override;
    void setOrientation(Orientation orientation) override;
    void setPaper(const QString &name) override;
    QString paperName() const override;
    void setHighQuality() override;
    Measurements measurements() const override;
    bool pageSetup(QWidget *parent) override;
    std::optional<PageRange> printDialog(QWidget *parent, int minPage, int maxPage) override;
    QPrinter *startDocument(const QString &title) override;

    // Measurements of any QPrinter, shared with the test double.
    static Measurements measure(const QPrinter &printer);
    // setHighQuality with what the printer reports: its resolutions, and
    // whether it prints black only.
    static void applyHighQuality(QPrinter &printer, const QList<int> &resolutions,
                                 bool blackOnly);

private:
    Dialogs &m_dialogs;
    QPrinter *m_printer;
    QString m_current;
    bool m_fileFromDialog = false;   // the print dialog named the PDF file
};

// The Qt printers, made on first use: asking the print system for its
// printers may take a while, and most runs print nothing.
class DeferredQtPrinters : public Printers {
public:
    explicit DeferredQtPrinters(Dialogs &dialogs);
    ~DeferredQtPrinters() override;

    QStringList names() const override { return printers().names(); }
    QString current() const override { return printers().current(); }
    bool setCurrent(const QString &name) override { return printers().setCurrent(name); }
    void setOrientation(Orientation orientation) override
    {
        printers().setOrientation(orientation);
    }
    void setPaper(const QString &name) override { printers().setPaper(name); }
    QString paperName() const override { return printers().paperName(); }
    void setHighQuality() override { printers().setHighQuality(); }
    Measurements measurements() const override { return printers().measurements(); }
    bool pageSetup(QWidget *parent) override { return printers().pageSetup(parent); }
    std::optional<PageRange> printDialog(QWidget *parent, int minPage, int maxPage) override
    {
        return printers().printDialog(parent, minPage, maxPage);
    }
    QPrinter *startDocument(const QString &title) override
    {
        return printers().startDocument(title);
    }

private:
    QtPrinters &printers() const;

    Dialogs &m_dialogs;
    mutable std::unique_ptr<QtPrinters> m_printers;
};
