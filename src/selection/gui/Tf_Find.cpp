/*
 * Builds the search and replace dialog in code and turns the state of its widgets into a
 * FindRequest. Both tabs work on one set of input fields; pageChanged() only hides or shows the
 * replacement row. Nothing is stored beside the widgets, so request() reads them afresh and can be
 * called once the dialog has closed, as long as the object lives.
 */
#include "selection/gui/Tf_Find.h"

#include "platform/gui/HelpViewer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 990;
// Index of the second tab. It follows from the order of the addTab() calls, and pageChanged() and
// request() both rely on it.
constexpr int kReplacePage = 1;

} // namespace

Tf_Find::Tf_Find(HelpViewer &help, const QStringList &categories, const QString &search,
                 const QString &replacement, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("f_Find"));
    setWindowTitle(QStringLiteral("Suchen oder ersetzen..."));

    // A bare tab bar without pages of its own: the fields below are shared, so the typed texts
    // survive a change of tab.
    nbFind = new QTabBar(this);
    nbFind->setObjectName(QStringLiteral("nbFind"));
    nbFind->addTab(QStringLiteral("Suchen"));
    nbFind->addTab(QStringLiteral("Ersetzen"));
    nbFind->setDrawBase(true);

    auto *page = new QGridLayout;
    auto *lbFind = new QLabel(QStringLiteral("&Suche nach:"), this);
    lbFind->setObjectName(QStringLiteral("lbFind"));
    txtFind = new QLineEdit(search, this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setMinimumWidth(260);
    lbFind->setBuddy(txtFind);
    lbReplace = new QLabel(QStringLiteral("&Ersetze durch:"), this);
    lbReplace->setObjectName(QStringLiteral("lbReplace"));
    txtReplace = new QLineEdit(replacement, this);
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    lbReplace->setBuddy(txtReplace);

    auto *lbBereich = new QLabel(QStringLiteral("Suchbereich:"), this);
    lbBereich->setObjectName(QStringLiteral("lbBereich"));
    cbKats = new QComboBox(this);
    cbKats->setObjectName(QStringLiteral("cbKats"));
    cbKats->setMaxVisibleItems(15);
    // Must stay the first entry: request() takes index 0 as "no restriction" and any later index
    // as a category name.
    cbKats->addItem(QStringLiteral("Alle Kategorien"));
    cbKats->addItems(categories);
    cbFields = new QComboBox(this);
    cbFields->setObjectName(QStringLiteral("cbFields"));
    cbFields->setMaxVisibleItems(15);
    // Row 0 again stands for no restriction, as in cbKats.
    cbFields->addItem(QStringLiteral("Alle Felder"));
    cbFields->addItems(Selection::findFieldNames());

    page->addWidget(lbFind, 0, 0);
    page->addWidget(txtFind, 0, 1, 1, 2);
    page->addWidget(lbReplace, 1, 0);
    page->addWidget(txtReplace, 1, 1, 1, 2);
    page->addWidget(lbBereich, 2, 0);
    page->addWidget(cbKats, 2, 1);
    page->addWidget(cbFields, 2, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [this, buttons](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton *bnOK = button("bnOK", QStringLiteral("&Ok"));
    bnOK->setDefault(true);
    QPushButton *bnEsc = button("bnEsc", QStringLiteral("&Abbrechen"));
    QPushButton *bnHelp = button("bnHelp", QStringLiteral("Hilfe"));
    connect(bnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bnEsc, &QPushButton::clicked, this, &QDialog::reject);
    // The viewer is captured by reference and so has to outlive the dialog.
    connect(bnHelp, &QPushButton::clicked, this,
            [&help] { help.showContext(kHelpContext); });

    auto *column = new QVBoxLayout(this);
    column->addWidget(nbFind);
    column->addLayout(page);
    column->addLayout(buttons);
    // The dialog keeps to its size hint and cannot be resized by hand, so a row that gave up its
    // space would change the window's size.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only now because the first addTab() already emits currentChanged, at a time when
    // lbReplace and txtReplace are still null.
    connect(nbFind, &QTabBar::currentChanged, this, &Tf_Find::pageChanged);
    // That first signal went unheard, so the state of the starting tab is set by hand.
    pageChanged(nbFind->currentIndex());
    txtFind->setFocus();
    txtFind->selectAll();
}

void Tf_Find::pageChanged(int page)
{
    // The replacement only belongs to the page "Ersetzen"; the box keeps its
    // place so the dialog does not jump.
    const bool replace = page == kReplacePage;
    auto keepSpace = [](QWidget *w) {
        // sizePolicy() returns a copy; the change takes effect only through setSizePolicy().
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    };
    keepSpace(lbReplace);
    keepSpace(txtReplace);
    lbReplace->setVisible(replace);
    txtReplace->setVisible(replace);
}

// The replacement text is filled in on either tab; only r.replace tells whether it is meant to be
// used.
Selection::FindRequest Tf_Find::request() const
{
    Selection::FindRequest r;
    r.search = txtFind->text();
    r.replacement = txtReplace->text();
    // Decided by index, not by text, so a category that happens to be called "Alle Kategorien" is
    // still passed on by name.
    r.category = cbKats->currentIndex() > 0 ? cbKats->currentText() : QString();
    r.field = cbFields->currentIndex() > 0 ? cbFields->currentText() : QString();
    r.replace = nbFind->currentIndex() == kReplacePage;
    return r;
}
