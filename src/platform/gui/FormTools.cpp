/*
 * Builds buttons and sets box fonts for the forms.
 */
#include "platform/gui/FormTools.h"

#include <QPushButton>

QPushButton *FormButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

void ApplyBoxFont(const QList<QWidget *> &boxes, bool larger, bool bold)
{
    for (QWidget *w : boxes) {
        // Changing a copy of the widget's own font keeps its family and italics.
        QFont f = w->font();
        f.setPointSize(larger ? 9 : 8);
        f.setBold(bold);
        w->setFont(f);
    }
}
