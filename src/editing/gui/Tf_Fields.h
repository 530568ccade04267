#pragma once

#include <QDialog>
#include <QStringList>

class AppServices;
class QListWidget;

// Names the eight user fields. Starts with the names the program holds;
// OK stores them in the settings file and in the shared settings.
class Tf_Fields : public QDialog {
    Q_OBJECT
public:
    // OK writes the names into the settings file and sets them in the
    // shared settings.
    explicit Tf_Fields(AppServices &services, QWidget *parent = nullptr);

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
    AppServices &m_services;
};
