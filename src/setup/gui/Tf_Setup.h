#pragma once

#include "setup/SetupScript.h"
#include "setup/gui/SetupEnvironment.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QTreeWidget;
class Tf_Aktion;
class Tf_info;
class Tf_more;
class Tf_Progress;
class Tf_Uninstal;

// The main window of Setup: the gradient, the step tree and the program
// name; its timer opens the wizard or, under any name but "Setup", the
// uninstall dialog.
class Tf_Setup : public QWidget {
    Q_OBJECT
public:
    explicit Tf_Setup(SetupEnvironment env);
    ~Tf_Setup() override;

    bool isInstalling() const { return m_installing; }
    // False when the script was missing: the message was shown and the
    // program told to end.
    bool scriptFound() const { return m_scriptFound; }
    QString sourceDirectory() const;

    void selectNode(const QString &text);
    QString selectedNode() const;
    QStringList nodes() const;

    // When Timer1 fires: the wizard or the uninstall dialog, modal; the main
    // window closes when it ends.
    void Timer1Timer();

    SetupEnvironment &environment() { return m_env; }
    const SetupScript &script() const { return m_script; }
    Tf_Aktion *wizard() const { return m_aktion.get(); }
    Tf_info *info() const { return m_info.get(); }
    Tf_more *more() const { return m_more.get(); }
    Tf_Progress *progress() const { return m_progress.get(); }
    Tf_Uninstal *uninstal() const { return m_uninstal.get(); }

    // Places a dialog in the middle of the area right of the tree.
    void centreRightOfTree(QWidget &dialog) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setNodes(const QStringList &texts);

    SetupEnvironment m_env;
    bool m_installing = true;
    bool m_scriptFound = false;
    SetupScript m_script;
    QLabel *SetupType = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QLabel *lbProgName = nullptr;
    QTimer Timer1;
    std::unique_ptr<Tf_info> m_info;
    std::unique_ptr<Tf_more> m_more;
    std::unique_ptr<Tf_Progress> m_progress;
    std::unique_ptr<Tf_Aktion> m_aktion;
    std::unique_ptr<Tf_Uninstal> m_uninstal;
};
