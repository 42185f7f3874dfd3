/*
 * Reads and saves proposal texts and their items. QPesquisa holds the texts and QItem the items of
 * one of them, tied by IDTEXTO, and each set saves its rows through a TPkgglb procedure. QItem
 * keeps the id it was opened with, so AbreItens has to run again when another text becomes
 * current. detAcao runs the item form on the open items, reads them again and puts the cursor
 * back.
 */
#include "textoProposta.h"

#include "textoProposta_Cadastro.h"
#include "textoProposta_CadastroDet.h"
#include "textoProposta_Pesquisa.h"

#include "KOVADBGrid.h"
#include "Pkgglb.h"
#include "kvCampoRTF.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmCRMP_TextoProp> GRegistro;

namespace {
// The proposals' system table, which the texts of this screen are linked to.
constexpr int CiTabelaPropostas = 13;
}  // namespace

TdmCRMP_TextoProp::TdmCRMP_TextoProp(QObject *AOwner) : T_dmGeral(AOwner), QItem(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmCRMP_TextoProp"));
    QPesquisa->SetSQL(QStringLiteral("SELECT t.* FROM VW_GLB_TEXTOPROPOSTA t :FiltroBase ORDER BY t.IdTexto"));
    // The filter is a piece of SQL, not a value, so it is substituted into the text; a bound
    // variable could not carry a clause.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("GLB_TEXTO"));
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        // -1 marks a text not stored yet; the edit form allows items only when the id is above
        // zero.
        poDados->FieldByName(QStringLiteral("IDTEXTO")).SetValue(-1);
        poDados->FieldByName(QStringLiteral("BOOLCABECALHO")).SetValue(1);
        poDados->FieldByName(QStringLiteral("BOOLRODAPE")).SetValue(1);
    });
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(
        kvMembro(TPkgglb::Membros(), "TEXTOCAD"), {}, [](TkvOracleDataSet &poDados, QChar pcAcao) {
            // The link goes through the row's own session, so it belongs to the same transaction
            // as the text.
            if (pcAcao != QLatin1Char('D'))
                TPkgglb(poDados.Session()).Textorelcad(poDados.FieldByName(QStringLiteral("IDTEXTO")).AsVariant(), CiTabelaPropostas);
        }));

    QItem->setObjectName(QStringLiteral("QItem"));
    QItem->SetSQL(QStringLiteral("SELECT * FROM vw_glb_textodet WHERE idtexto = :IDTEXTO ORDER BY item"));
    QItem->DeclareVariable(QStringLiteral("IDTEXTO"));
    QItem->SetTabelaBase(QStringLiteral("GLB_TEXTODET"));
    QItem->SetCampoChave(QStringLiteral("IDTEXTODET"));
    // A new item comes after the last one.
    QItem->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        // Takes the highest number, not the row count, so gaps cause no repeats: items 1, 2 and 5
        // give 6, where a count would give 4. With no items the first one gets 1. Cells are read
        // by row index, which leaves the cursor on the new record.
        int LiUltimo = 0;
        const int LiItem = poDados->FieldByName(QStringLiteral("ITEM")).Index();
        for (int i = 0; i < poDados->RecordCount(); ++i)
            LiUltimo = qMax(LiUltimo, poDados->ValorCelula(i, LiItem).toInt());
        poDados->FieldByName(QStringLiteral("IDTEXTODET")).SetValue(-1);
        poDados->FieldByName(QStringLiteral("IDTEXTO")).SetValue(QPesquisa->FieldByName(QStringLiteral("IDTEXTO")).AsVariant());
        poDados->FieldByName(QStringLiteral("ITEM")).SetValue(LiUltimo + 1);
        poDados->FieldByName(QStringLiteral("COMPLEMENTO")).SetValue(QString());
    });
    // Each item under the text being edited.
    QItem->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgglb::Membros(), "TEXTODETCAD"), [this](TkvLinhaSubstituida &pLinha) {
        // The id is taken when the item is saved, so the current text's id is sent whatever the
        // item row holds.
        pLinha.Substitui(QStringLiteral("IDTEXTO"), QPesquisa->FieldByName(QStringLiteral("IDTEXTO")).AsVariant());
    }));
}

void TdmCRMP_TextoProp::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("IDTEXTO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCRMP_TextoProp>());
    SetClasseFormCadastro(ClasseForm<TFCRMP_TextoProp_Cadastro>());
    SetNomeObjeto(QStringLiteral("Texto de Proposta"));
    // The query has no WHERE of its own, so the filter has to bring it.
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbFiltraEmpresa = false;
    FbPodeIncluirSemEmpresa = true;
}

void TdmCRMP_TextoProp::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    if (auto *LpForm = qobject_cast<TFCRMP_TextoProp *>(FoFormPesq.data())) {
        kvEmpresaControles::Colunas(LpForm->Grade(), {{"IDTEXTO", "ID", 50, true, {}},
                                                      {"DESCTEXTO", "Descrição", 220, true, {}},
                                                      {"BOOLCABECALHO", "Cabeçalho padrão", 110, true, {}},
                                                      {"BOOLRODAPE", "Rodapé padrão", 100, true, {}},
                                                      {"TITULO", "Título do documento", 260, true, {}},
                                                      {"TEXTO", "Texto principal", 420, true, {}}},
                                    {"BOOLCABECALHO", "BOOLRODAPE"});
        // Comes after the columns are defined, because it finds them by field name and passes over
        // those not there yet.
        kvColunasRTF(LpForm->Grade(), {"TEXTO"});
    }
}

void TdmCRMP_TextoProp::AbreItens()
{
    // Closed first, so that the session and the id change while no rows of the previous text are
    // loaded.
    QItem->Close();
    QItem->SetSession(QPesquisa->Session());
    // Without a current text the id becomes -1, which matches no stored text: the set still opens,
    // with its fields but no rows, and the grid has something to show.
    const bool LbTemTexto = QPesquisa->Active() && !QPesquisa->IsEmpty();
    QItem->SetVariable(QStringLiteral("IDTEXTO"), LbTemTexto ? QPesquisa->FieldByName(QStringLiteral("IDTEXTO")).AsVariant() : QVariant(-1));
    QItem->Open();
}

void TdmCRMP_TextoProp::FechaItens()
{
    QItem->Close();
}

void TdmCRMP_TextoProp::detAcao(int piAcao)
{
    // The positions are the action numbers callers pass, so the order must stay; a number outside
    // 0 to 3 is ignored.
    static const TkvTipoAcaoCadastro SAcoes[] = {tacIncluir, tacEditar, tacExcluir, tacConsultar};
    if (piAcao < 0 || piAcao > 3)
        return;
    EditaDetalhe(QItem, SAcoes[piAcao], ClasseForm<TFCRMP_TextoProp_CadastroDet>(), QStringLiteral("Item de proposta"));
    if (!QItem->Active())
        return;
    // The id is noted before the refresh, which may move the cursor, and is then searched for from
    // the first row. When found, the method returns with the cursor there. An id that is gone, or
    // a null one from an empty set, ends on the first row.
    const QVariant LvAtual = QItem->IsEmpty() ? QVariant() : QItem->FieldByName(QStringLiteral("IDTEXTODET")).AsVariant();
    QItem->Refresh();
    for (QItem->First(); !LvAtual.isNull() && !QItem->Eof(); QItem->Next())
        if (QItem->FieldByName(QStringLiteral("IDTEXTODET")).AsVariant() == LvAtual)
            return;
    QItem->First();
}
