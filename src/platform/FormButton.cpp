/*
 * Builds a named push button, owned by its parent, with auto-default off.
 */
#include "platform/FormButton.h"

#include <QPushButton>

QPushButton *FormButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
