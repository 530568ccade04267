#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class AppServices;
class QListWidget;

// The stored selections: lists, creates, edits, deletes and chooses them.
// Every change is written to the settings file at once; closing writes the
// chosen entry's index as "LastFilter".
class Tf_Auswahl : public QDialog {
    Q_OBJECT
public:
    // Opens the query dialog with the caption, filled from the query text
    // (empty for a new one); returns the new text, empty when cancelled.
    using QueryEditor = std::function<QString(const QString &caption, const QString &query)>;

    explicit Tf_Auswahl(AppServices &services, QWidget *parent = nullptr);

    // Tests put their own editor in place of the query dialog.
    void setQueryEditor(QueryEditor editor) { m_editor = std::move(editor); }

    // After "An&wenden": the chosen query text, empty when there is none.
    QString chosenQuery() const;
    const QStringList &queries() const { return m_queries; }
    int selectedIndex() const;

    void bnNewClick();
    void bnEditClick();
    void bnDelClick();

    void done(int result) override;

private:
    void showList(int select);
    bool store();

    AppServices &m_services;
    QListWidget *List1 = nullptr;
    QStringList m_queries; // sorted by the whole text
    QueryEditor m_editor;
};
