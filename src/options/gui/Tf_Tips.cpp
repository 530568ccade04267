/*
 * Shows one tip at a time from a parsed list, with a title box and Previous and Next buttons to
 * move through it. Each move goes through showTip(), which keeps m_shown, the title box, the text
 * and the number label in step. The settings supply the starting tip and the state of the check
 * box, and only bnOkClick() writes them back. ShowTipsDlg() loads the tips file and runs the
 * window until it is closed.
 */
#include "options/gui/Tf_Tips.h"

#include "data/IniFile.h"
#include "platform/gui/FormTools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// The constructor reads and bnOkClick() writes under these same names; a change makes values
// already stored unreachable.
const QString kSection = QStringLiteral("Optionen");
const QString kTipNumber = QStringLiteral("Tip-Nr");
const QString kShowTips = QStringLiteral("ShowTips");

} // namespace

Tf_Tips::Tf_Tips(const QList<Tips::Tip> &tips, IniFile &settings, QWidget *parent)
    : QDialog(parent)
    , m_tips(tips)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("f_Tips"));
    setWindowTitle(QStringLiteral("Tips & Tricks"));
    // No close box: the window ends with "&Ok".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    cbTips = new QComboBox(this);
    cbTips->setObjectName(QStringLiteral("cbTips"));
    // Titles go in by list order, so a row in the box is also the index into m_tips that showTip()
    // expects.
    for (const Tips::Tip &tip : m_tips)
        cbTips->addItem(tip.title);

    mTips = new QPlainTextEdit(this);
    mTips->setObjectName(QStringLiteral("mTips"));
    mTips->setReadOnly(true);
    mTips->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = mTips->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 208));
    mTips->setPalette(pal);

    lbTips = new QLabel(this);
    lbTips->setObjectName(QStringLiteral("lbTips"));
    lbTips->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    chkTips = new QCheckBox(QStringLiteral("Tips bei Programmstart zeigen"), this);
    chkTips->setObjectName(QStringLiteral("chkTips"));

    bnPrevious = FormButton(this, "bnPrevious", QStringLiteral("<< Vorheriger Tip"));
    bnNext = FormButton(this, "bnNext", QStringLiteral("Nächster Tip >>"));
    bnOk = FormButton(this, "bnOk", QStringLiteral("&Ok"));
    // Enter moves on to the next tip instead of closing the window.
    bnNext->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0, 3, 1);
    grid->addWidget(cbTips, 0, 1, 1, 2);
    grid->addWidget(mTips, 1, 1, 1, 2);
    grid->addWidget(chkTips, 2, 1);
    grid->addWidget(lbTips, 2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnPrevious);
    buttons->addWidget(bnNext);
    buttons->addWidget(bnOk);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    // activated reports only choices by the user, so setCurrentIndex() in showTip() does not call
    // back into it.
    connect(cbTips, &QComboBox::activated, this, &Tf_Tips::showTip);
    connect(bnNext, &QPushButton::clicked, this, &Tf_Tips::bnNextClick);
    connect(bnPrevious, &QPushButton::clicked, this, &Tf_Tips::bnPreviousClick);
    connect(bnOk, &QPushButton::clicked, this, &Tf_Tips::bnOkClick);

    // Without a stored value the box starts ticked.
    chkTips->setChecked(m_settings.readBool(kSection, kShowTips, true));
    // The -1 stands for no stored number. With an empty list no tip is shown and the text stays
    // blank.
    if (!m_tips.isEmpty())
        showTip(Tips::startIndex(m_settings.readInteger(kSection, kTipNumber, -1),
                                 int(m_tips.size())));
    resize(460, 260);
    // Takes the larger value in each direction: a size hint of 500 x 240 against 460 x 260 gives a
    // fixed 500 x 260.
    setFixedSize(sizeHint().expandedTo(size()));
}

// Brings the window to the front and asks for the focus each time it is shown, after the base
// class has done its part.
void Tf_Tips::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

// An index outside the list is ignored, and the tip on display stays.
void Tf_Tips::showTip(int index)
{
    if (index < 0 || index >= m_tips.size())
        return;
    m_shown = index;
    cbTips->setCurrentIndex(index);
    mTips->setPlainText(m_tips[index].text);
    lbTips->setText(Tips::numberText(index, int(m_tips.size())));
}

void Tf_Tips::bnNextClick()
{
    // Stops at the last tip without wrapping round: with 5 tips and m_shown at 4, 5 < 5 fails.
    if (m_shown + 1 < m_tips.size())
        showTip(m_shown + 1);
}

void Tf_Tips::bnPreviousClick()
{
    if (m_shown > 0)
        showTip(m_shown - 1);
}

// Stores the tip on display as well as the check box, so the next window can work out its start
// from that number.
void Tf_Tips::bnOkClick()
{
    m_settings.writeBool(kSection, kShowTips, chkTips->isChecked());
    // With no tip shown the number stays as it was.
    if (m_shown >= 0)
        m_settings.writeInteger(kSection, kTipNumber, m_shown);
    accept();
}

// Returns false, with *showTips untouched, if the tips file cannot be opened. It does not look at
// the stored "ShowTips" value before showing the window; that decision is the caller's.
bool ShowTipsDlg(const QString &programDirectory, IniFile &settings, QWidget *parent,
                 bool *showTips)
{
    QFile file(Tips::filePath(programDirectory));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A tips file is a few kilobytes; more is not one.
    const QList<Tips::Tip> tips = Tips::parse(file.read(1 << 20));
    Tf_Tips window(tips, settings, parent);
    window.exec();
    // showTips may be null. The box is read while the window still exists, so the caller learns
    // its state without going back to the settings.
    if (showTips)
        *showTips = window.chkTips->isChecked();
    return true;
}
