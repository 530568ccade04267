#include "mainwin/Tfrm_Main.h"
#include "platform/GermanTranslation.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunda"));
    installGermanTranslation(app);

    Tfrm_Main window;
    window.show();
    window.loadAddresses();
    return QApplication::exec();
}
