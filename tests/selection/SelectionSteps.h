#pragma once

#include "data/Address.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <functional>

// What the selection group's own tests and the window's tests of it share:
// the people of their books and the steps in the group's dialogs.
namespace SelectionSteps {

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

struct Person {
    const char *name;
    const char *ort = "";
    const char *kategorie = "Privat";

    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fOrt, QString::fromUtf8(ort));
        a.set(fKategorie, QString::fromUtf8(kategorie));
    }
};

template <typename T> T *findIn(const char *name, QWidget *in)
{
    T *w = in->findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The steps on top of a fixture that runs a command by its menu item's
// name, as its host does.
template <typename Fixture> class Steps : public Fixture {
protected:
    virtual void runCommand(const char *name) = 0;

    // The next modal dialog is handled by `fill` once it is up.
    void whenModal(std::function<void(QWidget *)> fill)
    {
        QTimer::singleShot(0, [this, fill] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog) {
                ADD_FAILURE() << "no dialog open";
                return;
            }
            ++modalsSeen;
            fill(dialog);
        });
    }

    // A temporary selection with one condition, typed into the query dialog.
    void temporarySelection(const char *field, const char *op, const char *value)
    {
        whenModal([=](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), u8("Temporäre Auswahl anzeigen..."));
            EXPECT_EQ(findIn<QLineEdit>("txtDescribe", d)->text(), u8("Temporäre Auswahl"));
            findIn<QComboBox>("cboFeld1", d)->setCurrentText(u8(field));
            findIn<QComboBox>("cboVgl1", d)->setCurrentText(u8(op));
            findIn<QLineEdit>("txtVglMit1", d)->setText(u8(value));
            findIn<QPushButton>("bnOK", d)->click();
        });
        this->runCommand("mnuTempAuswahl");
    }

    void find(const char *search, const char *replacement, bool replace)
    {
        whenModal([=](QWidget *d) {
            findIn<QTabBar>("nbFind", d)->setCurrentIndex(replace ? 1 : 0);
            findIn<QLineEdit>("txtFind", d)->setText(u8(search));
            findIn<QLineEdit>("txtReplace", d)->setText(u8(replacement));
            findIn<QPushButton>("bnOK", d)->click();
        });
        this->runCommand("mnuSuchen");
    }

    void changeSortOrder(const char *field1, const char *field2, bool sorted)
    {
        whenModal([=](QWidget *d) {
            auto select = [](QListWidget *list, const char *field) {
                const auto items = list->findItems(u8(field), Qt::MatchExactly);
                ASSERT_EQ(items.size(), 1) << field;
                list->setCurrentItem(items[0]);
            };
            select(findIn<QListWidget>("lstFilter", d), field1);
            findIn<QCheckBox>("cbPlus", d)->setChecked(*field2 != 0);
            if (*field2)
                select(findIn<QListWidget>("lbPlus", d), field2);
            findIn<QCheckBox>("cbSort", d)->setChecked(sorted);
            findIn<QPushButton>("OKBtn", d)->click();
        });
        this->runCommand("mnuSortierung");
    }

    int modalsSeen = 0;
};

} // namespace SelectionSteps
