/*
 * Holds the small dialogs that edit one detail row of a prospect: a contact, a service or a tag.
 * Each constructor builds its controls and binds them through dsEdicao to the fields of the row,
 * and the base form handles loading and saving. Lookups also bind the display text that the
 * prospect form's grids show, so a row can be listed properly before it reaches the database. The
 * service dialog adds a step before the save, and the tag dialog sets up its lookup late, once the
 * action is known.
 */
#include "Prospeccao_CadastroDetalhe.h"

#include "KOVALookupComboBox.h"
#include "kvControladorPesquisa.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvProspeccaoControles.h"

#include <QFormLayout>

namespace {

using kvProspeccaoControles::Lista;
using kvProspeccaoControles::Valor;

// Fixes the last argument for the text fields of these dialogs, leaving the name and the size to
// each field.
TkvTextEdit *Texto(const char *psNome, int piTamanho)
{
    return kvEmpresaControles::Texto(psNome, piTamanho, true);
}

}  // namespace

// The contact type is the one lookup here and the other fields are free text. The sizes given
// above should not exceed what the bound columns accept, so a change of column size has to be
// repeated here.
TFPRSP_Prospeccao_CadastroContato::TFPRSP_Prospeccao_CadastroContato(QObject *poDono)
    : T_FormCadastro(poDono)
    , edTipo(Lista("edTipo", QStringLiteral("SELECT t.IdTpContato AS Codigo, t.DescTpContato AS Descricao FROM vw_dvcl_tpcontato t "
                                            "WHERE t.consAtivo = 1 ORDER BY 2"),
                   false))
    , edNome(Texto("edNome", 100))
    , edDepartamento(Texto("edDepartamento", 60))
    , edDDD(Texto("edDDD", 3))
    , edTelefone(Texto("edTelefone", 20))
    , edRamal(Texto("edRamal", 10))
    , edEmail(Texto("edEmail", 100))
    , edCelular(Texto("edCelular", 20))
    , edFax(Texto("edFax", 20))
    , edInternet(Texto("edInternet", 100))
    , edAniversario(Texto("edAniversario", 5))
    , edObservacao(new TkvMemo)
{
    setObjectName(QStringLiteral("FPRSP_Prospeccao_CadastroContato"));
    setWindowTitle(QStringLiteral("Edição de Contato de Prospecção"));
    // Two digits, a slash and two digits, with "_" shown for the blanks: a birthday such as 25/12,
    // without a year. That makes five characters, the same as the size given to the field.
    edAniversario->setInputMask(QStringLiteral("99/99;_"));
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    // The notes are optional, so an empty memo does not hold up the save.
    edObservacao->Validador().SetPodeVazio(true);
    edObservacao->setFixedHeight(60);
    AbreLookup(edTipo, poDono);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Tipo do contato:"), edTipo);
    AdicionaItem(LpItens, QStringLiteral("Nome do Contato:"), edNome);
    AdicionaItem(LpItens, QStringLiteral("Departamento:"), edDepartamento);
    AdicionaItem(LpItens, QStringLiteral("DDD:"), edDDD);
    AdicionaItem(LpItens, QStringLiteral("Número:"), edTelefone);
    AdicionaItem(LpItens, QStringLiteral("Ramal:"), edRamal);
    AdicionaItem(LpItens, QStringLiteral("e-mail"), edEmail);
    AdicionaItem(LpItens, QStringLiteral("Celular:"), edCelular);
    AdicionaItem(LpItens, QStringLiteral("FAX:"), edFax);
    AdicionaItem(LpItens, QStringLiteral("web site:"), edInternet);
    AdicionaItem(LpItens, QStringLiteral("Aniversário:"), edAniversario);
    AdicionaItem(LpItens, QStringLiteral("Observações:"), edObservacao);
    // The second field carries the description of the chosen type. The contacts grid shows
    // V_TPCONTATO, so without this pair a new row would have a code but no readable type.
    dsEdicao->Liga(edTipo, QStringLiteral("IDTPCONTATO"), QStringLiteral("V_TPCONTATO"));
    dsEdicao->Liga(edNome, QStringLiteral("NOMECONTATO"));
    dsEdicao->Liga(edDepartamento, QStringLiteral("DEPARTAMENTO"));
    dsEdicao->Liga(edDDD, QStringLiteral("DDD"));
    dsEdicao->Liga(edTelefone, QStringLiteral("TELEFONE"));
    dsEdicao->Liga(edRamal, QStringLiteral("RAMAL"));
    dsEdicao->Liga(edEmail, QStringLiteral("EMAIL"));
    dsEdicao->Liga(edCelular, QStringLiteral("CELULAR"));
    dsEdicao->Liga(edFax, QStringLiteral("FAX"));
    dsEdicao->Liga(edInternet, QStringLiteral("INTERNET"));
    dsEdicao->Liga(edAniversario, QStringLiteral("DIAANIVERSARIO"));
    dsEdicao->Liga(edObservacao, QStringLiteral("OBSERVACAO"));
}

// Three lookups, a switch, two texts and two amounts describe one service. The structure list is
// ordered by its code, while services and providers are ordered by description.
TFPRSP_Prospeccao_CadastroServico::TFPRSP_Prospeccao_CadastroServico(QObject *poDono)
    : T_FormCadastro(poDono)
    , edServico(Lista("edServico", QStringLiteral("SELECT s.CodServico AS Codigo, s.NomeServico AS Descricao FROM vw_ctcl_servico s "
                                                  "ORDER BY 2"),
                      false))
    , cbAtivo(kvEmpresaControles::Opcao("cbAtivo"))
    , edEstrutura(Lista("edEstrutura", QStringLiteral("SELECT c.CodConstante AS Codigo, c.Descricao FROM vw_dvcl_constante c "
                                                      "WHERE c.CodGrupo = 3 ORDER BY 1"),
                        false))
    , edTerceira(Lista("edTerceira", QStringLiteral("SELECT t.Codigo, t.Descricao FROM vw_dvcl_terceiraativo t ORDER BY 2"), true))
    , edQuadro(Texto("edQuadro", 200))
    , edEquipamento(Texto("edEquipamento", 200))
    , edValorPotencial(Valor("edValorPotencial"))
    , edVerba(Valor("edVerba"))
{
    setObjectName(QStringLiteral("FPRSP_Prospeccao_CadastroServico"));
    setWindowTitle(QStringLiteral("Edição de Qualificação da Prospecção"));
    // The lookups are opened before the fields are bound, so their lists are ready when a row's
    // codes have to be shown.
    for (TkvComboBoxLookup *LpLookup : {edServico, edEstrutura, edTerceira})
        AbreLookup(LpLookup, poDono);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Serviço:"), edServico);
    AdicionaItem(LpItens, QStringLiteral("Ativo:"), cbAtivo);
    AdicionaItem(LpItens, QStringLiteral("Estrutura Atual:"), edEstrutura);
    AdicionaItem(LpItens, QStringLiteral("Prestadora Atual:"), edTerceira);
    AdicionaItem(LpItens, QStringLiteral("Quadro Atual:"), edQuadro);
    AdicionaItem(LpItens, QStringLiteral("Equipamento Atual:"), edEquipamento);
    AdicionaItem(LpItens, QStringLiteral("Valor Potencial:"), edValorPotencial);
    AdicionaItem(LpItens, QStringLiteral("Verba para Prospecção:"), edVerba);
    dsEdicao->Liga(edServico, QStringLiteral("CODSERVICO"), QStringLiteral("V_SERVICO"));
    // The switch is bound to the stored value alone. V_ATIVO, the text shown in the grid, has no
    // control of its own and is filled in GravaDados.
    dsEdicao->Liga(cbAtivo, QStringLiteral("CONSATIVO"));
    dsEdicao->Liga(edEstrutura, QStringLiteral("CONSESTRUTURA"));
    dsEdicao->Liga(edTerceira, QStringLiteral("CODTERCEIRA"), QStringLiteral("V_TERCEIRA"));
    dsEdicao->Liga(edQuadro, QStringLiteral("QUADROATUAL"));
    dsEdicao->Liga(edEquipamento, QStringLiteral("EQUIPATUAL"));
    // The two amounts feed the columns totalled in the footer of the prospect form's services
    // grid.
    dsEdicao->Liga(edValorPotencial, QStringLiteral("VALORPOTENCIAL"));
    dsEdicao->Liga(edVerba, QStringLiteral("VERBAPROSPECCAO"));
}

// The value "1" writes "SIM" and any other value, an unset one included, writes "NÃO". The text is
// set only while the row is in edit or insert state, because a row merely being consulted does not
// accept values.
void TFPRSP_Prospeccao_CadastroServico::GravaDados()
{
    // The grid's "Ativo" follows the switch.
    if (TkvOracleDataSet *LpDados = dsEdicao->DataSet())
        if (LpDados->State() == dsEdit || LpDados->State() == dsInsert)
            LpDados->FieldByName(QStringLiteral("V_ATIVO"))
                .SetValue(cbAtivo->Valor() == QLatin1String("1") ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    // Comes last so that the text set above is part of the row when the base form saves it;
    // afterwards the row may have left its edit state.
    T_FormCadastro::GravaDados();
}

// Unlike the other two dialogs, this one does not open its lookup here, because the setting it
// needs depends on the action, which PreparaCampos looks at. The query returns the key twice: as
// Codigo, and as IdEtiqueta, the name used for the repetition test. The description is therefore
// the third column, hence "ORDER BY 3".
TFPRSP_Prospeccao_CadastroEtiqueta::TFPRSP_Prospeccao_CadastroEtiqueta(QObject *poDono)
    : T_FormCadastro(poDono)
    , edEtiqueta(Lista("edEtiqueta",
                       QStringLiteral("SELECT * FROM (SELECT e.IdEtiqueta AS Codigo, e.IdEtiqueta, e.DescEtiqueta AS Descricao "
                                      "FROM vw_dvcl_etiqueta e WHERE e.consAtivo = 1 ORDER BY 3) x"),
                       false))
{
    setObjectName(QStringLiteral("FPRSP_Prospeccao_CadastroEtiqueta"));
    setWindowTitle(QStringLiteral("Marcador de processo de prospecção"));
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Etiqueta:"), edEtiqueta);
    // V_ETIQUETA is the single column of the tags grid, so the description has to be kept in the
    // row along with the key.
    dsEdicao->Liga(edEtiqueta, QStringLiteral("IDETIQUETA"), QStringLiteral("V_ETIQUETA"));
}

// When including, the lookup is given the dataset of the list itself, so tags added in this edit
// and not yet saved count as taken too. In the other actions the tag is fixed and the field is
// locked.
void TFPRSP_Prospeccao_CadastroEtiqueta::PreparaCampos()
{
    // A tag already on the prospect is not offered again.
    if (TipoAcao() == tacIncluir)
        edEtiqueta->SetGridRepeticao(dsEdicao->DataSet(), QStringLiteral("IDETIQUETA"));
    else
        edEtiqueta->SetSomenteLeitura(true);
    // Opened after the branch above, so the repetition setting is already in place when the list
    // is loaded. Dados() may be null, and the lookup is then opened without an owner object.
    AbreLookup(edEtiqueta, Dados() ? Dados()->Objeto() : nullptr);
}
