#pragma once

#include "data/Address.h"
#include "data/ProgramSettings.h"
#include "editing/gui/TfrmAdrWork.h"
#include "platform/SharedSettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>

// What the edit group's own tests and the window's tests of it share: the
// people of their books and the steps in the edit dialog.
namespace EditSteps {

struct Person {
    const char *name;
    const char *vorname = "";
    const char *plz = "";
    const char *kategorie = "Privat";

    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fVorname, QString::fromUtf8(vorname));
        a.set(fPLZ, QString::fromUtf8(plz));
        a.set(fKategorie, QString::fromUtf8(kategorie));
        a.set(fStrasse, QStringLiteral("Weg 1"));
        a.set(fOrt, QStringLiteral("Ort"));
        a.set(fAnrede, QStringLiteral("Hallo"));
        a.set(fNextRemind, QStringLiteral("20300101"));
    }
};

// The check for incomplete addresses off, for tests about other things.
inline void withoutCompletenessCheck(SharedSettings &shared)
{
    ProgramSettings values = shared.values();
    values.checkComplete = false;
    shared.set(values);
}

// Runs the command; work() acts in the open dialog. A dialog that is still
// open afterwards is closed without acceptance. Returns its caption.
inline QString inDialog(const std::function<void()> &command,
                        const std::function<void(TfrmAdrWork &)> &work)
{
    bool ran = false;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<TfrmAdrWork *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        ran = true;
        caption = dlg->windowTitle();
        work(*dlg);
        if (dlg->isVisible())
            dlg->QDialog::done(0);
    });
    command();
    EXPECT_TRUE(ran);
    return caption;
}

inline QLineEdit *edit(TfrmAdrWork &dlg, const char *name)
{
    return dlg.findChild<QLineEdit *>(QLatin1String(name));
}
inline QComboBox *combo(TfrmAdrWork &dlg, const char *name)
{
    return dlg.findChild<QComboBox *>(QLatin1String(name));
}
inline void click(TfrmAdrWork &dlg, const char *name)
{
    dlg.findChild<QToolButton *>(QLatin1String(name))->click();
}

} // namespace EditSteps
