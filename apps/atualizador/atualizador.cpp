// The updater: started by GXR from the "Update" folder, it waits for GXR to end, installs the
// new build and starts GXR again.
#include "atualizaGXR.h"
#include "kvArquivos.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication LAplicacao(argc, argv);
    LAplicacao.setApplicationName(QStringLiteral("atualizador"));
    LAplicacao.setApplicationVersion(kvArquivos::VersaoAplicacao());
    TFAtualizaGXR FAtualizaGXR(LAplicacao.arguments().mid(1));
    FAtualizaGXR.show();
    return LAplicacao.exec();
}
