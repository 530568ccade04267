#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class SharedSettings;

// Names the eight user fields. Starts with the names the program holds;
// OK stores them in the settings file and in the shared settings.
class Tf_Fields : public QDialog {
    Q_OBJECT
public:
    // OK sets the names in the shared settings too.
    explicit Tf_Fields(SharedSettings &settings, QWidget *parent = nullptr);

    // The settings file OK writes; the program's one by default.
    void setSettingsFile(const QString &path);
    QStringList names() const { return m_names; }

    void bnEditClick();
    void bnOkClick();

    // Label lbFeld1 … lbFeld8 of a window, where it has them: the main
    // window's " name:" or the edit dialog's " &n name:". Returns how many
    // labels were found.
    enum class LabelStyle { Main, Edit };
    static int applyToLabels(QWidget *window, const QStringList &names, LabelStyle style);

private:
    void showNames();

    QListWidget *ListBox1 = nullptr;
    QStringList m_names;
    QString m_settingsFile;
    SharedSettings &m_settings;
};
