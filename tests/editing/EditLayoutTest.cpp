#include "data/IniFile.h"
#include "data/ProgramSettings.h"
#include "editing/gui/TfrmAdrWork.h"
#include "platform/SharedSettings.h"
#include "platform/Paths.h"
#include "platform/gui/WindowGeometry.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QLabel>
#include <QSizeGrip>
#include <QTest>

namespace {

// The application font for one case, the old one back afterwards.
class AppFont {
public:
    // A size of 0 changes nothing, and the destructor then merely sets the same font once more.
    // The old font is kept by value, so later changes to the application font do not touch it.
    explicit AppFont(int pointSize)
        : m_old(QApplication::font())
    {
        if (pointSize > 0) {
            QFont font = m_old;
            font.setPointSize(pointSize);
            QApplication::setFont(font);
        }
    }
    ~AppFont() { QApplication::setFont(m_old); }

private:
    QFont m_old;
};

// Names a widget in failure messages; one without an object name is reported by its class instead
// of an empty string.
QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The controls have different parents, so their own geometry() values cannot be compared. Mapping
// to the dialog puts them into one coordinate system.
QRect inDialog(const QWidget *w, const QWidget *dialog)
{
    return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
}

// The controls a user sees: the children of the bar, of the data page and
// the tab bar; not the parts inside a control.
QList<QWidget *> visibleControls(QWidget *dialog)
{
    // TabSet has to stay the last entry, because the loop below takes containers.last() as a
    // control in its own right.
    const QList<QWidget *> containers = {dialog->findChild<QWidget *>("pnButtons"),
                                         dialog->findChild<QWidget *>("pgDaten"),
                                         dialog->findChild<QWidget *>("TabSet")};
    QList<QWidget *> out;
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        // findChildren descends through every level, so hidden widgets and the size grip have to
        // be sorted out here.
        if (!w->isVisible() || qobject_cast<QSizeGrip *>(w))
            continue;
        // Just direct children of the containers count. The line edit inside a combo box has the
        // combo box as its parent and would otherwise be reported as lying over it.
        if (containers.contains(w->parentWidget()) || w == containers.last())
            out << w;
    }
    return out;
}

// Every visible control inside the dialog, none over another, no label
// shorter or narrower than its text.
void expectNothingOverlaps(QWidget *dialog, const std::string &where)
{
    const QList<QWidget *> controls = visibleControls(dialog);
    // Guards against an empty pass: if the containers were renamed or the page stayed hidden, the
    // loops below would have little or nothing to compare. The ASSERT leaves this helper, not the
    // calling test.
    ASSERT_GT(controls.size(), 60) << where;
    for (int i = 0; i < controls.size(); ++i) {
        const QRect a = inDialog(controls[i], dialog);
        EXPECT_TRUE(dialog->rect().contains(a))
            << where << ": " << nameOf(controls[i]).toStdString() << " leaves the dialog";
        // Starting at i + 1 compares each pair once and no control with itself. Rectangles that
        // merely touch do not intersect, so a box may begin at the very pixel after its label.
        for (int j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(a.intersects(inDialog(controls[j], dialog)))
                << where << ": " << nameOf(controls[i]).toStdString() << " over "
                << nameOf(controls[j]).toStdString();
    }
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        if (!label->isVisible())
            continue;
        // The size hint of a label follows from its text and font, so a smaller label would cut
        // the text off.
        EXPECT_GE(label->width(), label->sizeHint().width())
            << where << ": " << nameOf(label).toStdString() << " cut";
        EXPECT_GE(label->height(), label->sizeHint().height())
            << where << ": " << nameOf(label).toStdString() << " cut";
    }
}

// The row rules: every row one step below the last, a label beside its
// box, the columns side by side, Info below the rows to the page's foot.
void expectRows(QWidget *dialog, const std::string &where)
{
    // EXPECT_NE records a missing name but does not stop, and the null pointer is still returned.
    // A renamed control therefore shows up here first, before a caller dereferences it.
    const auto child = [&](const char *name) {
        QWidget *w = dialog->findChild<QWidget *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    };
    const QWidget *page = child("pgDaten");
    const int h = child("txtName")->height();
    // Row height is taken from a real box, as it depends on the font. With h = 21 the rows start
    // at 6, 29, 52 on a wide screen, and at 6, 27, 48 on one of 640 pixels or less, where the gap
    // of 2 is dropped.
    const int step = screenSizeOf(dialog).width() > 640 ? h + 2 : h;
    const auto top = [&](int row) { return 6 + row * step; };

    const char *left[] = {"lbKategorie", "lbAnrede", "lbVorname", "lbName", "lbName2",
                          "lbZusatz", "lbStrasse", "lbOrt", "lbStaat", "lbAnredeText",
                          "lbAnmerkung", "lbTelefon", "lbFax"};
    const char *right[] = {"lbHandy", "lbeMail", "lbeMail2", "lbInternet", "lbFeld1",
                           "lbFeld2", "lbFeld3", "lbFeld4", "lbFeld5", "lbFeld6",
                           "lbFeld7", "lbFeld8", "lbStichwort"};
    // Both arrays hold 13 names in row order, so the index is the row number. Moving a field in
    // the dialog means moving its name here.
    for (int row = 0; row < 13; ++row) {
        for (const char *name : {left[row], right[row]}) {
            auto *label = qobject_cast<QLabel *>(child(name));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->y(), top(row)) << where << ": " << name;
            EXPECT_EQ(label->height(), h) << where << ": " << name;
            // The buddy is the box a label's shortcut leads to. Going through it checks the link
            // between label and box together with the position.
            ASSERT_NE(label->buddy(), nullptr) << name;
            EXPECT_EQ(label->buddy()->y(), label->y()) << where << ": " << name;
            EXPECT_EQ(label->buddy()->height(), h) << where << ": " << name;
            // QRect::right() is x + width - 1, so the + 1 means that the box starts directly
            // behind its label with no gap.
            EXPECT_EQ(label->buddy()->x(), label->geometry().right() + 1) << where << ": " << name;
        }
    }
    // The boxes after the first one of a row.
    const std::pair<const char *, const char *> rowMates[] = {
        {"sbKat", "cboKategorie"},  {"txtTitel", "cboAnredeKopf"},
        {"txtGeboren", "txtVorname"}, {"txtPLZ", "txtLand"},
        {"txtOrt", "txtLand"},       {"txtAnmerkung2", "txtAnmerkung1"},
        {"txtTelefon2", "txtTelefon1"}, {"txtFax2", "txtFax"}};
    for (const auto &[mate, first] : rowMates)
        EXPECT_EQ(child(mate)->y(), child(first)->y()) << where << ": " << mate;
    // Paired boxes share the column alike.
    EXPECT_LE(std::abs(child("txtTelefon1")->width() - child("txtTelefon2")->width()), 1) << where;

    // An odd pixel of the width goes to one of the columns.
    EXPECT_LE(std::abs(child("txtName")->width() - child("txtFeld1")->width()), 1) << where;
    // These boxes end different rows of the left column, so equal right edges show that the column
    // has one common border.
    EXPECT_EQ(child("txtName")->geometry().right(), child("txtFax2")->geometry().right()) << where;
    EXPECT_EQ(child("txtName")->geometry().right(), child("sbKat")->geometry().right()) << where;
    EXPECT_EQ(child("txtName")->geometry().right(), child("txtOrt")->geometry().right()) << where;
    // The right column starts 4 pixels past the middle: on a page 700 wide at 354, give or take
    // the odd pixel.
    EXPECT_LE(std::abs(child("lbHandy")->x() - (page->width() / 2 + 4)), 1) << where;
    // right() is the last pixel inside the box, so width - 11 leaves 10 pixels free at the page's
    // edge.
    EXPECT_EQ(child("txtFeld1")->geometry().right(), page->width() - 11) << where;

    const QRect info = child("txtInfo")->geometry();
    // The labelled rows are 0 to 12, so Info at row 14 leaves row 13 free above it. With a step of
    // 23 its top is 6 + 14 * 23 = 328.
    EXPECT_EQ(info.top(), top(14)) << where;
    // bottom() is inclusive too: height - 4 leaves 3 pixels below the box.
    EXPECT_EQ(info.bottom(), page->height() - 4) << where;
    EXPECT_EQ(info.left(), 5) << where;
    EXPECT_EQ(info.width(), page->width() - 10) << where;
}

struct FontCase {
    const char *what;
    int pointSize;  // of the application; 0 leaves it as it is
    bool larger;    // the boxes' font options
    bool bold;
    QStringList fieldNames;
};

// Opens the dialog in the fonts of the case and checks it as opened and at
// its smallest size.
void checkDialog(const FontCase &c)
{
    TempProgramDir dir;
    TestServices services;
    {
        // The box font options go through the settings file, so they are saved before the dialog
        // is constructed. The block ends the life of this IniFile before that.
        IniFile ini(Paths::settingsFile());
        ini.writeBool("Font", "Size", c.larger);
        ini.writeBool("Font", "Bold", c.bold);
        ASSERT_TRUE(ini.save());
    }
    SharedSettings &settings = services.settings;
    ProgramSettings values;
    values.userFieldNames = c.fieldNames;
    settings.set(values);
    // Declared before the dialog, so it is destroyed after it: the dialog never sees the old font
    // come back.
    const AppFont font(c.pointSize);
    TfrmAdrWork dlg(services);
    dlg.setCategories({"Kunden", "Privat"});
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg)) << c.what;

    // The opened size must come first, since the resize to the minimum is not undone.
    for (const bool smallest : {false, true}) {
        if (smallest)
            dlg.resize(dlg.minimumSize());
        // Lets pending resize and layout events run, otherwise the old positions would be
        // measured.
        QCoreApplication::processEvents();
        const std::string where =
            std::string(c.what) + (smallest ? " at the smallest size" : " as opened");
        expectNothingOverlaps(&dlg, where);
        expectRows(&dlg, where);
    }
    // The smallest size is the dialog's own unless the font needs more.
    EXPECT_GE(dlg.minimumWidth(), 640) << c.what;
    EXPECT_GE(dlg.minimumHeight(), 475) << c.what;
    // The exact minimum holds just for the unchanged font and normal boxes. A bold font alone does
    // not lift this check, but no case sets bold without larger.
    if (c.pointSize == 0 && !c.larger) {
        EXPECT_EQ(dlg.minimumSize(), QSize(640, 475)) << c.what;
    }
}

} // namespace

TEST(EditLayout, RowsNeverOverlapWhateverTheFont)
{
    const FontCase cases[] = {
        {"default font", 0, false, false, {}},
        {"larger bold boxes", 0, true, true, {"Kunde seit"}},
        {"16 pt", 16, false, false, {}},
        {"16 pt, long field name", 16, true, false, {"Letzter Besuch am"}},
        {"small 7 pt, boxes larger", 7, true, true, {}},
        {"24 pt", 24, false, false, {}},
    };
    // An ASSERT that fails in checkDialog returns from that call alone, so the remaining fonts are
    // still tried.
    for (const FontCase &c : cases)
        checkDialog(c);
}

// A screen only 640 pixels wide steps the rows closer; a scale factor of 2
// doubles every pixel. Both need a process of their own.
TEST(EditLayout, RowsNeverOverlapOnOtherScreens)
{
    // The variable does two jobs: being set marks the child process, and its value is the logical
    // screen width the child has to find.
    static const char kChild[] = "VELUNDA_EDIT_LAYOUT_CHILD";
    if (qEnvironmentVariableIsSet(kChild)) {
        // The screen the parent asked for, in logical pixels.
        ASSERT_EQ(screenSizeOf().width(), qEnvironmentVariableIntValue(kChild));
        checkDialog({"default font", 0, false, false, {}});
        checkDialog({"16 pt", 16, false, false, {}});
        // Without this return the child would go on to start children of its own.
        return;
    }
    struct Screen {
        const char *what;
        int width, height;
        int scale;
    };
    // Width and height are physical pixels. 1600 at scale 2 gives a logical width of 800, which is
    // above 640 and so keeps the wider row step.
    const Screen screens[] = {{"640 x 480", 640, 480, 1}, {"scale factor 2", 1600, 1200, 2}};
    for (const Screen &screen : screens) {
        QTemporaryDir dir;
        QFile config(dir.filePath("screen.json"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral(R"({"screens":[{"name":"s","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96}]})")
                         .arg(screen.width)
                         .arg(screen.height)
                         .toUtf8());
        config.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChild, QString::number(screen.width / screen.scale));
        // The offscreen platform takes its screen from the JSON file, which therefore has to be
        // closed, and so flushed, before the child starts. The temporary directory lives until the
        // end of the loop pass, after the child has finished.
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
        env.insert("QT_SCALE_FACTOR", QString::number(screen.scale));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The filter must match this test's own name. After a rename the child would find no test
        // to run.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=EditLayout.RowsNeverOverlapOnOtherScreens"});
        ASSERT_TRUE(child.waitForFinished(60000)) << screen.what;
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << screen.what << "\n" << output.toStdString();
        // The exit code alone is not enough: GoogleTest also returns 0 when the filter matches
        // nothing. The line with one passed test proves that the checks ran.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << screen.what;
    }
}

TEST(EditLayout, LongerFieldNamesWidenBothLabelColumns)
{
    TempProgramDir dir;
    TestServices services;
    TfrmAdrWork dlg(services);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto *feld = dlg.findChild<QLabel *>("lbFeld2");
    auto *name = dlg.findChild<QLabel *>("lbName");
    // Taken before the names change. lbName stands in the left column and gets no new text itself,
    // so any growth comes from the long label on the right.
    const int before = name->width();

    dlg.applyFieldNames({"", "Zuständiger Außendienstmitarbeiter"});
    QCoreApplication::processEvents();
    EXPECT_GE(feld->width(), feld->sizeHint().width());
    EXPECT_GT(name->width(), before);
    // One width is used for both label columns, set by the widest label of either.
    EXPECT_EQ(name->width(), feld->width());
    expectNothingOverlaps(&dlg, "long field name");
}
