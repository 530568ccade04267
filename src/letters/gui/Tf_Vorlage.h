#pragma once

#include <QDialog>
#include <QString>

class AppServices;
class QListWidget;
class QListWidgetItem;

// "Neuer Brief..." / "Neuer Serienbrief...": the templates of the templates
// directory; OK makes a new document from one, "Vorlage bearbeiten" opens
// the template itself.
class Tf_Vorlage : public QDialog {
    Q_OBJECT
public:
    enum class Verb { None, New, Open };

    Tf_Vorlage(AppServices &services, const QString &directory, bool serialLetter,
               QWidget *parent = nullptr);

    Verb verb() const { return m_verb; }
    // The chosen template's full path.
    QString chosenFile() const;

    void bnOkClick();
    void bnEditClick();
    void lbFilesDoubleClick(QListWidgetItem *item);

    // The templates of a directory by name: LibreOffice's and Word's.
    static QStringList templateFiles(const QString &directory);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    AppServices &m_services;
    QString m_directory;
    QListWidget *lbFiles;
    Verb m_verb = Verb::None;
    bool m_shown = false;
};
