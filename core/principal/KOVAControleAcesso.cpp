#include "KOVAControleAcesso.h"

#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QDebug>

#include <stdexcept>

namespace {
TkvControleAcesso *GInstancia = nullptr;
std::function<void()> GReaplica;
std::function<void(const QString &, const QString &, const QString &)> GAvisoErro;
}  // namespace

TkvControleAcesso::TkvControleAcesso(QObject *AOwner)
{
    if (AOwner) {
        for (QObject *LFilho : AOwner->children())
            if (qobject_cast<TkvControleAcesso *>(LFilho))
                throw std::runtime_error("Somente pode existir um componente TkvControleAcesso!");
        setParent(AOwner);
    }
    if (!GInstancia)
        GInstancia = this;
}

TkvControleAcesso::~TkvControleAcesso()
{
    if (GInstancia == this)
        GInstancia = nullptr;
}

TkvControleAcesso *TkvControleAcesso::Instancia() { return GInstancia; }

void TkvControleAcesso::DefineReaplicacao(std::function<void()> pfReaplica) { GReaplica = std::move(pfReaplica); }

void TkvControleAcesso::DefineAvisoErro(std::function<void(const QString &, const QString &, const QString &)> pfAviso)
{
    GAvisoErro = std::move(pfAviso);
}

void TkvControleAcesso::ReaplicaTodos()
{
    if (GReaplica)
        GReaplica();
}

void TkvControleAcesso::SetActive(bool pbAtivo)
{
    if (pbAtivo == FActive)
        return;
    if (pbAtivo)
        ReadGrantedAccess();
    FActive = pbAtivo;
    ReaplicaTodos();
}

void TkvControleAcesso::ReadGrantedAccess()
{
    // Rights do not change during a run: a second activation reads nothing.
    if (!FSeq.isEmpty())
        return;
    try {
        if (!FpSessao)
            throw std::runtime_error("sem sessão com o banco de dados");
        // The view holds only the grants of the logged-on user and of his groups.
        auto LConsulta = FpSessao->ExecuteAndCreateDataSet(
            QStringLiteral("SELECT DISTINCT w.CodMenu FROM vw_glb_menuusuarioatual w "
                           " WHERE w.CodUsuario IN (SELECT z.CodUsuario FROM vw_glb_usuarioatual z) "
                           " ORDER BY CodMenu"),
            true);
        for (LConsulta->First(); !LConsulta->Eof(); LConsulta->Next())
            FSeq.append(QString::number(LConsulta->FieldByName(QStringLiteral("CODMENU")).AsInteger()));
    } catch (const std::exception &E) {
        const QString LsTexto = QString::fromUtf8(E.what());
        if (GAvisoErro)
            GAvisoErro(QStringLiteral("TkvControleAcessoOptions"), QStringLiteral("Método ReadGrantedAccess"), LsTexto);
        else
            qWarning().noquote() << "ReadGrantedAccess:" << LsTexto;
    }
}

bool TkvControleAcesso::IsGranted(int ASeqCode) const { return FSeq.contains(QString::number(ASeqCode)); }
