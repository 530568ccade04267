#pragma once

#include "data/Address.h"
#include "exchange/gui/Tf_Import.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// What the exchange group's own tests and the window's tests of it share:
// the people of their books and the steps through the wizards.
namespace ExchangeSteps {

struct Person {
    const char *name;
    const char *kategorie = "Privat";
    const char *ort = "";
    const char *info = "";

    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fKategorie, QString::fromUtf8(kategorie));
        a.set(fOrt, QString::fromUtf8(ort));
        a.set(fInfo, QString::fromUtf8(info));
    }
};

inline void click(QWidget *in, const char *name)
{
    auto *b = in->findChild<QPushButton *>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Runs the steps on the modal dialog of that kind once the loop turns;
// false when none opened.
template <typename Dialog> std::shared_ptr<bool> onModal(std::function<void(Dialog &)> steps)
{
    auto seen = std::make_shared<bool>(false);
    QTimer::singleShot(0, [seen, steps] {
        auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        *seen = true;
        steps(*d);
        if (d->isVisible())
            d->reject();
    });
    return seen;
}

// The whole import wizard with ">>", started by its menu item; the
// category step, when it comes, gets the category.
inline void importFile(QAction *import, const QString &file, bool dos = false,
                       const char *separator = "optSemikolons",
                       const QString &category = QString())
{
    auto categorySeen = std::make_shared<bool>(false);
    auto seen = onModal<Tf_Import>([&, categorySeen](Tf_Import &w) {
        w.findChild<QLineEdit *>(QStringLiteral("txtDateiName"))->setText(file);
        click(&w, "bnWeiter");
        w.findChild<QRadioButton *>(QLatin1String(separator))->setChecked(true);
        click(&w, "bnWeiter");
        w.findChild<QCheckBox *>(QStringLiteral("chkOEM_Ansi"))->setChecked(dos);
        click(&w, "bnWeiter");
        click(&w, "sbAssignAll");
        click(&w, "bnWeiter");
        ASSERT_EQ(w.step(), 4);
        QTimer::singleShot(0, [categorySeen, category] {
            QWidget *step = QApplication::activeModalWidget();
            if (!step || step->objectName() != QLatin1String("f_AddKat"))
                return;
            *categorySeen = true;
            step->findChild<QComboBox *>(QStringLiteral("cboKat"))->setEditText(category);
            click(step, "bnOk");
        });
        click(&w, "bnStart");
    });
    ASSERT_TRUE(import->isEnabled());
    import->trigger();
    EXPECT_TRUE(*seen);
    EXPECT_EQ(*categorySeen, !category.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace ExchangeSteps
