#pragma once

#include "platform/gui/Printers.h"

#include <QStringList>

#include <deque>
#include <memory>

// Test double: one printer "Testdrucker" with fixed measurements (0.1 mm per
// pixel, 4 mm unprintable on every side) and the PDF entry. Every document
// goes into the PDF file the test names.
class ScriptedPrinters : public Printers {
public:
    ScriptedPrinters();
    ~ScriptedPrinters() override;

    static QString testPrinterName() { return QStringLiteral("Testdrucker"); }
    static constexpr int kOffsetMm = 4;

    void setPdfPath(const QString &path) { m_pdfPath = path; }
    // Answers of the print dialog, in order; nullopt cancels.
    void answerPrintDialog(std::optional<PageRange> range) { m_dialogAnswers.push_back(range); }
    // Answer of the next page setup dialog (accepted when not queued).
    void answerPageSetup(bool accepted) { m_setupAnswers.push_back(accepted); }

    QString paper() const { return m_paper; }
    Orientation orientation() const { return m_orientation; }
    // Every paper, orientation and quality set, as "DIN A4", "Quer", …
    const QStringList &setupCalls() const { return m_calls; }
    int documents() const { return m_documents; }
    QString lastTitle() const { return m_lastTitle; }

    QStringList names() const override;
    QString current() const override { return m_current; }
    bool setCurrent(const QString &name) override;
    void setOrientation(Orientation orientation) override;
    void setPaper(const QString &name) override;
    QString paperName() const override { return m_paper; }
    // Recorded among the setup calls as "Hohe Qualität".
    void setHighQuality() override;
    Measurements measurements() const override;
    bool pageSetup(QWidget *parent) override;
    std::optional<PageRange> printDialog(QWidget *parent, int minPage, int maxPage) override;
    QPrinter *startDocument(const QString &title) override;

private:
    std::unique_ptr<QPrinter> m_printer;
    QString m_current = testPrinterName();
    QString m_paper = QStringLiteral("DIN A4");
    Orientation m_orientation = Orientation::Portrait;
    QString m_pdfPath;
    QStringList m_calls;
    std::deque<std::optional<PageRange>> m_dialogAnswers;
    std::deque<bool> m_setupAnswers;
    int m_documents = 0;
    QString m_lastTitle;
};
