/*
 * Wraps Qt's event delivery in a try block and hands what escapes to one std::function kept in a
 * function-local static, so the handler can be set before or after the application object exists.
 */
#include "KOVAAplicacao.h"

#include <QDebug>

#include <stdexcept>

namespace {

TkvAplicacao::TTratadorExcecao &Tratador()
{
    static TkvAplicacao::TTratadorExcecao LfTratador;
    return LfTratador;
}

}  // namespace

TkvAplicacao::TkvAplicacao(int &argc, char **argv) : QApplication(argc, argv) {}

bool TkvAplicacao::notify(QObject *poReceptor, QEvent *poEvento)
{
    try {
        return QApplication::notify(poReceptor, poEvento);
    } catch (const std::exception &E) {
        TrataExcecao(poReceptor, E);
    } catch (...) {
        // A thrown value outside std::exception has no what(), so the handler gets a generic
        // runtime_error in its place.
        TrataExcecao(poReceptor, std::runtime_error("Erro desconhecido."));
    }
    // An event whose handler threw counts as not handled.
    return false;
}

void TkvAplicacao::SetOnException(TTratadorExcecao pfTratador) { Tratador() = std::move(pfTratador); }

bool TkvAplicacao::TemTratador() { return bool(Tratador()); }

void TkvAplicacao::TrataExcecao(QObject *Sender, const std::exception &E)
{
    if (Tratador())
        Tratador()(Sender, E);
    else
        qCritical().noquote() << QString::fromUtf8(E.what());
}
