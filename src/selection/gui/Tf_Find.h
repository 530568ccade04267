#pragma once

#include "selection/FindReplace.h"

#include <QDialog>

class HelpViewer;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;

// "Suchen oder ersetzen...": the search text, in replace mode the
// replacement, and where to look. The main window runs the request.
class Tf_Find : public QDialog {
    Q_OBJECT
public:
    // categories: those of the category view, without "*.* Alle".
    Tf_Find(HelpViewer &help, const QStringList &categories, const QString &search,
            const QString &replacement, QWidget *parent = nullptr);

    Selection::FindRequest request() const;

private:
    void pageChanged(int page);

    QTabBar *nbFind = nullptr;
    QLineEdit *txtFind = nullptr;
    QLabel *lbReplace = nullptr;
    QLineEdit *txtReplace = nullptr;
    QComboBox *cbKats = nullptr;
    QComboBox *cbFields = nullptr;
};
