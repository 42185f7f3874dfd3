/*
 * Lists the letter models and saves them through the package member MODELOCARTACAD. The list query
 * has no password field, so each save wraps the row in a layer that answers SENHASMTP with the
 * typed password and passes other fields through.
 */
#include "GXR_Cartas.h"

#include "GXR_Cartas_Cadastro.h"
#include "GXR_Cartas_Pesquisa.h"
#include "Pkgglb.h"
#include "kvGravacaoPacote.h"
#include "kvRegistroClasses.h"

// Constructed during static initialization, so the class is registered without a call from
// elsewhere.
static TkvRegistraClasse<TdmGXR_Cartas> GRegistro;

namespace {

// The dataset's row with the typed password as its SENHASMTP (the list has no such field).
class TLinhaComSenha : public IkvLinhaGravacao {
public:
    TLinhaComSenha(IkvLinhaGravacao &pLinha, const QString &psSenha) : FLinha(pLinha), FsSenha(psSenha) {}
    bool Valor(const QString &psCampo, QVariant &pvValor) const override
    {
        if (psCampo.compare(QLatin1String("SENHASMTP"), Qt::CaseInsensitive) != 0)
            return FLinha.Valor(psCampo, pvValor);
        // Nothing typed is sent as a null value rather than an empty text.
        pvValor = FsSenha.isEmpty() ? QVariant() : QVariant(FsSenha);
        return true;
    }
    void DefineValor(const QString &psCampo, const QVariant &pvValor) override { FLinha.DefineValor(psCampo, pvValor); }

private:
    // Both members are references: the object serves a single call and must not outlive the row or
    // the password.
    IkvLinhaGravacao &FLinha;
    const QString &FsSenha;
};

}  // namespace

TdmGXR_Cartas::TdmGXR_Cartas(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_Cartas"));
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT c.IdModeloCarta, c.DescModeloCarta, c.ConsTpCarta, c.V_TpCarta, c.ConsListaNota, c.Cabecalho, "
        "c.Corpo, c.Rodape, c.Assunto, c.EnderecoSMTP, c.UsuarioSMTP, c.EmailRetorno, c.ROWID, 0 AS Editando "
        "FROM vw_glb_modelocarta c WHERE 1=1 :FiltroBase ORDER BY c.IdModeloCarta"));
    // Declared as a text substitution because the filter is a piece of SQL, which a bound value
    // cannot be.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_GLB_MODELOCARTA"));
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        TkvLinhaDataSet LLinha(*Sender);
        TLinhaComSenha LComSenha(LLinha, FsSenhaDigitada);
        Applied = TkvGravacaoPacote(TkvChamadaPacote::Membro(TPkgglb::Membros(), "MODELOCARTACAD"))
                      .Aplica(*Sender->Session(), Action, LComSenha, NewRowId);
        // Without this the next model saved would receive the same password; actions other than
        // "I" and "U" keep it.
        if (Action == u'I' || Action == u'U')
            FsSenhaDigitada.clear();
    });
}

void TdmGXR_Cartas::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Cartas>());
    SetClasseFormCadastro(ClasseForm<TFGXR_Cartas_Cadastro>());
    SetNomeObjeto(QStringLiteral("Modelos de cartas"));
}
