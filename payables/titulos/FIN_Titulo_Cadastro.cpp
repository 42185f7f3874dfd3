/*
 * Builds and runs the edit form of an account payable: header, service and retentions, value rows,
 * instalments and their extra values. The details live in the datasets of the data module that
 * owns the form, and the grids and the linked controls work directly on them. A new title uses a
 * simplified layout whose loose fields are copied into the first rows of those datasets at
 * validation, so the checks and the save read only rows. Opening goes through _preparaTela, which
 * settles read-only and locked states before MostraPartes picks the visible parts; AtualizaTotais
 * then refreshes sums and enabled actions after changes. Saving runs ValidaCampos first, then
 * GravaDados posts the header and hands over to the module's saving object, which calls back into
 * the form for the attachment.
 */
#include "FIN_Titulo_Cadastro.h"

#include "FIN_Titulo.h"
#include "FIN_Titulo_Consultas.h"
#include "FIN_Titulo_Detalhes.h"
#include "FIN_Titulo_ImportaRateio.h"
#include "GXR_Ficha_CREC_Receb.h"

#include "FIN_TituloGravacao.h"
#include "FIN_TituloLinhas.h"
#include "FIN_TituloRegras.h"

#include "GXR_AWSS3.h"
#include "KOVAAguarde.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgfin.h"
#include "Pkgglb.h"
#include "dmPrincipal.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include "FIN_Titulo_CadastroApoio.h"

using namespace FINCadastro;

namespace {

// A title that came from a purchase (its received invoice in CODNF).
constexpr int CiInclusaoPedido = 52;

// Hands back the same pointer with its own type, so a control can be created and named inside the
// constructor's initialiser list. The names matter beyond display: grRetencoes, for one, is found
// again by its name.
template <typename T>
T *Nomeia(T *poControle, const char *psNome)
{
    poControle->setObjectName(QLatin1String(psNome));
    return poControle;
}

// A text of at most piTamanho characters, piLargura wide (0: it grows).
TkvTextEdit *Texto(const char *psNome, int piTamanho, int piLargura, bool pbObrigatorio = false)
{
    // The flag is turned round here: this function takes "required", while the shared helper is
    // given the opposite, "may be empty".
    TkvTextEdit *LpEdit = kvEmpresaControles::Texto(psNome, piTamanho, !pbObrigatorio);
    if (piLargura > 0)
        LpEdit->setFixedWidth(piLargura);
    return LpEdit;
}

// The type parameter lets a due date with its own check (TFINComChecagem) get the same name and
// width treatment as a plain date field.
template <class T = TkvDateEdit>
T *Data(const char *psNome)
{
    auto *LpData = Nomeia(new T, psNome);
    LpData->setFixedWidth(130);
    return LpData;
}

template <class T = TkvCurrencyEditDB>
T *Dinheiro(const char *psNome, int piDecimais = 2)
{
    auto *LpValor = Nomeia(new T, psNome);
    LpValor->setDecimals(piDecimais);
    // A QDoubleSpinBox stops at 99.99 unless told otherwise and would cut larger amounts down to
    // that, so the limit is raised explicitly.
    LpValor->setMaximum(9999999999999.99);
    // More than two decimals means a percentage here, which needs less room: the retention rates
    // ask for 4 decimals and get 90 pixels, while amounts keep 2 decimals and get 130.
    LpValor->setFixedWidth(piDecimais > 2 ? 90 : 130);
    return LpValor;
}

TkvComboBoxLookup *Lookup(const char *psNome, const QString &psSQL, QObject *poDono, int piLargura = 320)
{
    // The session is taken from the form's owner, so the list is read through the same connection
    // context as the data module.
    auto *LpLookup = Nomeia(kvNovoLookup(psSQL, kvSessaoDoDono(poDono)), psNome);
    LpLookup->setMinimumWidth(piLargura);
    return LpLookup;
}

// A lookup whose query takes values: they are bound before the list is first read.
TkvComboBoxLookup *LookupVinculado(const char *psNome, const QString &psSQL, const char *psVariavel, QObject *poDono,
                                   int piLargura = 320)
{
    // Created with an empty query on purpose: the variable is declared, still null, before the
    // real SQL is set, so the statement never exists without its bind. The variable's name must
    // match the one written in the SQL text passed by the caller.
    TkvComboBoxLookup *LpLookup = Lookup(psNome, QString(), poDono, piLargura);
    LpLookup->DataSetPesquisa()->SetVariable(QLatin1String(psVariavel), QVariant());
    LpLookup->SetSQLText(psSQL);
    LpLookup->ReabrirAoUsar();
    return LpLookup;
}

// Puts the first row of a detail in edit (appending it when there is none).
void EditaPrimeira(TkvOracleDataSet *poDados)
{
    // Reusing the first row keeps the call repeatable: when a save is refused and tried again, the
    // same row is overwritten instead of a second one being appended. The caller must Post
    // afterwards.
    if (poDados->IsEmpty()) {
        poDados->Append();
        return;
    }
    poDados->First();
    poDados->Edit();
}

}  // namespace

// The widgets are created without a parent and are adopted by the layouts filled in the body,
// while the actions take the form as parent at once. The owner serves twice: it supplies the
// session for the lookups and, when it is a TdmFIN_Titulo, the detail datasets. The three grids
// start null because they are built late in the body, after the callbacks they need.
TFFIN_Titulo_Cadastro::TFFIN_Titulo_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodigoDocumento(Texto("edCodigoDocumento", 12, 100))
    , edCodEmpresa(Lookup("edCodEmpresa", QStringLiteral("SELECT e.CodEmpresa AS Codigo, e.Apelido AS \"MOST_Empresa\" "
                                                        "FROM vw_glb_empresa e ORDER BY 2"),
                          poDono, 260))
    , edCodTipoDocumento(Lookup("edCodTipoDocumento",
                                QStringLiteral("SELECT d.CodTipoDocumento AS Codigo, d.NomeTipoDocumento AS \"MOST_Tipo de documento\", "
                                               "d.ConsTpFavorecido, d.ConsPermiteRecebimento, d.ConsTipoDebito, "
                                               "d.ConsCreditoPisCofins, d.ConsTipoPagamento, d.BoolExigeAnexo "
                                               "FROM vw_fin_tipodocumento d WHERE d.ConsAtivo = 1 "
                                               "AND d.ConsPermitePagamento IS DISTINCT FROM 0 ORDER BY 2"),
                                poDono, 260))
    , edNumeroDocumento(Texto("edNumeroDocumento", 30, 140, true))
    , edSerieDocumento(Texto("edSerieDocumento", 10, 70))
    , edDtEmissaoDocumento(Data("edDtEmissaoDocumento"))
    , edCodPessoa(Lookup("edCodPessoa", QString(), poDono))
    , edNominal(Texto("edNominal", 200, 0, true))
    , edObservacao(Nomeia(new TkvMemo, "edObservacao"))
    , lbValorTotal(Nomeia(new QLabel, "lbValorTotal"))
    , lbValorPagar(Nomeia(new QLabel, "lbValorPagar"))
    , edAnexo(Texto("edAnexo", 400, 0))
    , buAnexo(Nomeia(new QPushButton(QStringLiteral("Procurar...")), "buAnexo"))
    , grServico(Nomeia(new QGroupBox(QStringLiteral("Prestação de Serviço")), "grServico"))
    , edCodLCP116(LookupVinculado("edCodLCP116", FINSQLServicoTitulo(), "CodFornecedor", poDono, 420))
    , grSimplificado(Nomeia(new QGroupBox(QStringLiteral("Cadastro simplificado")), "grSimplificado"))
    , rbContabilSimplificado(Nomeia(new QRadioButton(QStringLiteral("Simplificado")), "rbContabilSimplificado"))
    , rbRateio(Nomeia(new QRadioButton(QStringLiteral("Rateio")), "rbRateio"))
    , rbVencimentoSimplificado(Nomeia(new QRadioButton(QStringLiteral("Simplificado")), "rbVencimentoSimplificado"))
    , rbParcelamento(Nomeia(new QRadioButton(QStringLiteral("Parcelamento detalhado")), "rbParcelamento"))
    , grContabil(Nomeia(new QGroupBox(QStringLiteral("Dados contábeis")), "grContabil"))
    , grVencimentoSimples(Nomeia(new QGroupBox(QStringLiteral("Vencimento")), "grVencimentoSimples"))
    , edCodClassificacao(LookupVinculado("edCodClassificacao", FINSQLClassificacaoTitulo(), "CodFornecedor", poDono))
    , edCodCCusto(LookupVinculado("edCodCCusto", FINSQLCCustoTitulo(), "CodEmpresa", poDono))
    , edCodPlanoConta(LookupVinculado("edCodPlanoConta", FINSQLContaTitulo(), "CodFornecedor", poDono))
    , edValorDocumento(Dinheiro<TFINComChecagem<TkvCurrencyEditDB>>("edValorDocumento"))
    , edBoleto(Nomeia(new TFINComChecagem<TkvTextEdit>, "edBoleto"))
    , edVencimento(Data<TFINComChecagem<TkvDateEdit>>("edVencimento"))
    , edPagarEm(Data("edPagarEm"))
    , pnGrades(new QWidget)
    , grValores(nullptr)
    , grVencimentos(nullptr)
    , grOutros(nullptr)
    , acValorExtraLote(new QAction(QStringLiteral("Adicionar valor extra"), this))
    , acCancelarBaixa(new QAction(QStringLiteral("Cancelar baixa"), this))
    , acImportarLancamentos(new QAction(QStringLiteral("Importar lançamentos"), this))
    , buVerDocumento(Nomeia(new QPushButton(QStringLiteral("Ver documento")), "buVerDocumento"))
{
    setObjectName(QStringLiteral("FFIN_Titulo_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Contas a Pagar"));
    setProperty("HelpKeyword", CiAjudaTitulos);
    edCodigoDocumento->setReadOnly(true);
    edCodigoDocumento->setFocusPolicy(Qt::NoFocus);
    // The company is shown but not chosen here; it comes with the record through the CODEMPRESA
    // link.
    edCodEmpresa->SetSomenteLeitura(true);
    edCodPessoa->Validador().SetPodeVazio(true);
    edObservacao->Validador().SetPodeVazio(true);
    edObservacao->setFixedHeight(48);
    edAnexo->Validador().SetPodeVazio(true);
    edCodLCP116->Validador().SetPodeVazio(true);
    edCodCCusto->Validador().SetPodeVazio(true);
    edCodPlanoConta->Validador().SetPodeVazio(true);
    edBoleto->Validador().SetPodeVazio(true);
    edBoleto->setMinimumWidth(380);
    for (QLabel *LpTotal : {lbValorTotal, lbValorPagar})
        LpTotal->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    edPagarEm->setReadOnly(true);
    edPagarEm->setFocusPolicy(Qt::NoFocus);
    edPagarEm->Validador().SetPodeVazio(true);
    // The payee lookup was created without SQL, so its company variable is declared here, null
    // until a company is known.
    Vincula(edCodPessoa, "CodEmpresa", QVariant());
    // Both choices start on the simple form, so Rateio() and ParcelamentoDetalhado() answer false
    // until the user picks the other button. This is set before the toggled signals are connected,
    // while the grids that MostraPartes touches do not exist yet.
    rbContabilSimplificado->setChecked(true);
    rbVencimentoSimplificado->setChecked(true);

    // Header: the document on the left, the payee and the totals on the right.
    auto *LpCabecalho = new QWidget;
    auto *LpColunas = new QHBoxLayout(LpCabecalho);
    LpColunas->setContentsMargins(0, 0, 0, 0);
    auto *LpEsquerda = new QWidget;
    auto *LpDireita = new QWidget;
    LpColunas->addWidget(LpEsquerda, 1);
    LpColunas->addWidget(LpDireita, 1);
    LayoutCadastro()->addWidget(LpCabecalho);
    QFormLayout *LpItensE = NovoLayoutItens(LpEsquerda);
    AdicionaItem(LpItensE, QStringLiteral("Documento Interno:"), edCodigoDocumento);
    AdicionaItem(LpItensE, QStringLiteral("Empresa:"), edCodEmpresa);
    AdicionaItem(LpItensE, QStringLiteral("Tipo do Documento:"), edCodTipoDocumento, true);
    AdicionaItem(LpItensE, QStringLiteral("Documento:"), edNumeroDocumento);
    AdicionaItem(LpItensE, QStringLiteral("Série:"), edSerieDocumento);
    AdicionaItem(LpItensE, QStringLiteral("Emitido em:"), edDtEmissaoDocumento, true);
    QFormLayout *LpItensD = NovoLayoutItens(LpDireita);
    AdicionaItem(LpItensD, QStringLiteral("Favorecido:"), edCodPessoa, true);
    AdicionaItem(LpItensD, QStringLiteral("Nominal:"), edNominal);
    AdicionaItem(LpItensD, QStringLiteral("Observações:"), edObservacao);
    AdicionaItem(LpItensD, QStringLiteral("Valor Total:"), lbValorTotal);
    AdicionaItem(LpItensD, QStringLiteral("Valor a Pagar:"), lbValorPagar);

    auto *LpAnexo = new QWidget;
    auto *LpLinhaAnexo = new QHBoxLayout(LpAnexo);
    LpLinhaAnexo->setContentsMargins(0, 0, 0, 0);
    LpLinhaAnexo->addWidget(edAnexo, 1);
    LpLinhaAnexo->addWidget(buAnexo);
    auto *LpPainelAnexo = new QWidget;
    AdicionaItem(NovoLayoutItens(LpPainelAnexo),
                 QStringLiteral("Anexar documento <small>(recomenda-se que seja um arquivo padrão <b>PDF</b> contendo o "
                                "documento que gerou o título a pagar)</small>:"),
                 LpAnexo);
    LayoutCadastro()->addWidget(LpPainelAnexo);
    connect(buAnexo, &QPushButton::clicked, this, [this] {
        const QString LsArquivo =
            dmPrincipal ? dmPrincipal->BuscaArquivo(QStringLiteral("Indique o arquivo que contem o documento que gerou a despesa"),
                                                    QStringLiteral(".PDF"))
                        : QString();
        // An empty answer leaves the path already in the field as it was, so giving up the search
        // does not erase it.
        if (!LsArquivo.isEmpty())
            edAnexo->setText(LsArquivo);
    });

    // The service and its retentions, as the invoice states them.
    QFormLayout *LpItensServico = NovoLayoutItens(grServico);
    AdicionaItem(LpItensServico, QStringLiteral("Código do serviço prestado:"), edCodLCP116);
    auto *LpRetencoes = new QGroupBox(QStringLiteral("Retenções (não haverá cálculos, nem validação; copie os valores do "
                                                     "documento fiscal)"));
    LpRetencoes->setObjectName(QStringLiteral("grRetencoes"));
    auto *LpGradeRetencoes = new QGridLayout(LpRetencoes);
    // One pass per retention creates a rate and an amount, places them and links them to the
    // title. The same text serves as control name and column name, so the entries of CaRetencoes
    // must match the dataset's columns.
    for (size_t i = 0; i < CaRetencoes.size(); ++i) {
        const TRetencao &R = CaRetencoes[i];
        edRetencaoPer[i] = Dinheiro(R.sPer, 4);
        edRetencaoVal[i] = Dinheiro(R.sVal);
        // A retention that the invoice does not state is left blank, so neither of its two fields
        // may be demanded by the validator.
        for (TkvCurrencyEditDB *LpEdit : {edRetencaoPer[i], edRetencaoVal[i]})
            LpEdit->Validador().SetPodeVazio(true);
        // Two retentions share a grid row and each takes four columns (label, rate, label,
        // amount). For i = 3 the row is 3 / 2 = 1 and the first column is 3 % 2 * 4 = 4, so it
        // fills columns 4 to 7 of the second row.
        const int LiLinha = int(i) / 2;
        const int LiColuna = int(i) % 2 * 4;
        LpGradeRetencoes->addWidget(new QLabel(QStringLiteral("% %1:").arg(QLatin1String(R.sNome))), LiLinha, LiColuna);
        LpGradeRetencoes->addWidget(edRetencaoPer[i], LiLinha, LiColuna + 1);
        LpGradeRetencoes->addWidget(new QLabel(QStringLiteral("Valor %1:").arg(QLatin1String(R.sNome))), LiLinha, LiColuna + 2);
        LpGradeRetencoes->addWidget(edRetencaoVal[i], LiLinha, LiColuna + 3);
        dsEdicao->Liga(edRetencaoPer[i], QLatin1String(R.sPer));
        dsEdicao->Liga(edRetencaoVal[i], QLatin1String(R.sVal));
    }
    LpItensServico->addRow(LpRetencoes);
    LayoutCadastro()->addWidget(grServico);

    // "Cadastro simplificado": how the accounting and the due dates are entered, then the
    // simple fields of the parts not sent to their grids.
    auto *LpSimplificado = new QVBoxLayout(grSimplificado);
    auto *LpFormas = new QHBoxLayout;
    // Each pair of buttons needs a group box of its own, because radio buttons exclude one another
    // among siblings of the same parent. With the four under one parent, choosing "Rateio" would
    // clear the choice made for the due dates.
    const auto LGrupoRadio = [](const QString &psTitulo, const char *psNome, QRadioButton *poA, QRadioButton *poB) {
        auto *LpGrupo = Nomeia(new QGroupBox(psTitulo), psNome);
        auto *LpLinha = new QHBoxLayout(LpGrupo);
        LpLinha->addWidget(poA);
        LpLinha->addWidget(poB);
        LpLinha->addStretch();
        return LpGrupo;
    };
    LpFormas->addWidget(LGrupoRadio(QStringLiteral("Forma dos dados contábeis"), "grFormaContabil", rbContabilSimplificado, rbRateio));
    LpFormas->addWidget(LGrupoRadio(QStringLiteral("Forma dos vencimentos"), "grFormaVencimento", rbVencimentoSimplificado,
                                    rbParcelamento));
    LpSimplificado->addLayout(LpFormas);
    auto *LpPartes = new QHBoxLayout;
    QFormLayout *LpItensC = NovoLayoutItens(grContabil);
    AdicionaItem(LpItensC, QStringLiteral("Classificação financeira:"), edCodClassificacao, true);
    AdicionaItem(LpItensC, QStringLiteral("Centro de custo:"), edCodCCusto, true);
    AdicionaItem(LpItensC, QStringLiteral("Conta contábil:"), edCodPlanoConta, true);
    AdicionaItem(LpItensC, QStringLiteral("Valor do documento:"), edValorDocumento);
    QFormLayout *LpItensV = NovoLayoutItens(grVencimentoSimples);
    AdicionaItem(LpItensV, QStringLiteral("Boleto:"), edBoleto);
    AdicionaItem(LpItensV, QStringLiteral("Dt.Vencimento:"), edVencimento, true);
    AdicionaItem(LpItensV, QStringLiteral("Pagar em:"), edPagarEm);
    LpPartes->addWidget(grContabil, 1);
    LpPartes->addWidget(grVencimentoSimples, 1);
    LpSimplificado->addLayout(LpPartes);
    LayoutCadastro()->addWidget(grSimplificado);
    // One button of each pair is enough: toggled is emitted both when it is checked and when its
    // partner unchecks it.
    for (QRadioButton *LpRadio : {rbRateio, rbParcelamento})
        connect(LpRadio, &QRadioButton::toggled, this, [this] { MostraPartes(); });

    // The line's three checks, each shown at its own field.
    edValorDocumento->DefineChecagem([this] { return ErroValorDocumento(); });
    edBoleto->DefineChecagem([this] { return ErroBoleto(); });
    edVencimento->DefineChecagem([this] { return ErroVencimento(); });
    // The payment date is read-only and follows the due date, so it has to be worked out again at
    // each change, including the one made when the form suggests a date.
    connect(edVencimento, &QDateEdit::dateChanged, this, [this] { AtualizaPagarEm(); });
    // While the accounting is simplified, the document's value is the title's.
    connect(edValorDocumento, &QDoubleSpinBox::valueChanged, this, [this](double prValor) {
        // Only a title being inserted takes its value from this field; on a stored one the control
        // is not the source, and writing here would overwrite VALORTITULO. The number is sent as
        // text with two decimals and a point, 1234.5 as "1234.50", whatever the user's locale.
        TkvOracleDataSet *LpTitulo = Titulo();
        if (FbSimplificado && !Rateio() && LpTitulo && LpTitulo->State() == dsInsert) {
            Define(LpTitulo, "VALORTITULO", QString::number(prValor, 'f', 2));
            AtualizaTotais();
        }
    });

    // Null when the owner is another kind of object. The grid callbacks test for it, and the
    // binding of datasets further down is skipped.
    auto *LpModulo = qobject_cast<TdmFIN_Titulo *>(poDono);
    // Reduces the requested action to a plain view when the form is read-only or is deleting the
    // title, so a row form opened from a grid cannot edit in those modes.
    const auto LEdita = [this](TkvTipoAcaoCadastro peAcao) {
        return !SomenteLeitura() && TipoAcao() != tacExcluir ? peAcao : tacConsultar;
    };
    grValores = new TkvGradeDetalhe(
        QStringLiteral("Dados Contábeis"), "grValores",
        {{QStringLiteral("CCUSTO"), QStringLiteral("C.Custo"), 200},
         {QStringLiteral("CONTACONTABIL"), QStringLiteral("Conta Contábil"), 200},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 110, true, QStringLiteral("#,##0.00")},
         {QStringLiteral("V_DESCRCLASSIFICACAO"), QStringLiteral("Classificação Financeira"), 200},
         {QStringLiteral("FORMALIBERACAO"), QStringLiteral("Forma Liberação"), 170},
         {QStringLiteral("USUARIOLIBEROU"), QStringLiteral("Liberado Por"), 120},
         {QStringLiteral("LIBERADOEM"), QStringLiteral("Liberado Em"), 110},
         {QStringLiteral("USUARIOAPROVOU"), QStringLiteral("Aprovado Por"), 120},
         {QStringLiteral("APROVADOEM"), QStringLiteral("Aprovado Em"), 110}},
        [this, LpModulo, LEdita](TkvTipoAcaoCadastro peAcao) {
            if (!LpModulo || !LpModulo->QValoresCTB->Active())
                return;
            // Deletion works on the current row without opening a form. When the form is read-only
            // or there is no row, neither branch runs and only the totals are refreshed.
            if (peAcao == tacExcluir && !SomenteLeitura() && !LpModulo->QValoresCTB->IsEmpty())
                LpModulo->QValoresCTB->Delete();
            else if (peAcao != tacExcluir) {
                // The row form receives its surroundings through a static context, so this has to
                // come before kvEditaDetalhe creates it. Values are read at each opening because
                // document type, payee and company may have changed since the last one.
                TFFIN_Titulo_CadastroValores::DefineContexto(
                    {FINContabiliza(TipoDocumento("CONSTIPODEBITO")), FiTpFavorecido, Campo(Titulo(), "CODPESSOA"),
                     Campo(Titulo(), "CODEMPRESA")});
                kvEditaDetalhe<TFFIN_Titulo_CadastroValores>(grValores, LEdita(peAcao), LpModulo->QValoresCTB);
            }
            AtualizaTotais();
        },
        {QStringLiteral("Incluir Valor"), QStringLiteral("Alterar Valor"), QStringLiteral("Excluir Valor")});
    grVencimentos = new TkvGradeDetalhe(
        QStringLiteral("Vencimentos / Pagamentos"), "grVencimentos",
        {{QStringLiteral("PARCELA"), QStringLiteral("Parcela"), 60, true, QStringLiteral("0")},
         {QStringLiteral("DTVENCIMENTO"), QStringLiteral("Dt.Vencimento"), 110},
         {QStringLiteral("DTVENCIMENTOREAL"), QStringLiteral("Pagar em"), 100},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 110, true, QStringLiteral("#,##0.00")},
         {QStringLiteral("TOTALEXTRA"), QStringLiteral("Valores Extras"), 100, true, QStringLiteral("#,##0.00")},
         {QStringLiteral("TOTALAPAGAR"), QStringLiteral("Total a Pagar"), 110, true, QStringLiteral("#,##0.00")},
         {QStringLiteral("DTPAGAMENTO"), QStringLiteral("Dt.Pagamento"), 100},
         {QStringLiteral("SITUACAO"), QStringLiteral("Status Atual"), 120},
         {QStringLiteral("DHSITUACAO"), QStringLiteral("Status em"), 120},
         {QStringLiteral("NOMECONTA"), QStringLiteral("Conta"), 140},
         {QStringLiteral("TIPOBAIXA"), QStringLiteral("Forma da Baixa"), 120},
         {QStringLiteral("DOCUMENTOBAIXA"), QStringLiteral("Documento de Baixa"), 120},
         {QStringLiteral("CODLOTE"), QStringLiteral("Lote Pagto."), 80, true, QStringLiteral("0")},
         {QStringLiteral("OBSERVACAOBAIXA"), QStringLiteral("Observação da Baixa"), 200}},
        [this](TkvTipoAcaoCadastro peAcao) { VencimentoAcao(peAcao); },
        {QStringLiteral("Incluir Vencimento"), QStringLiteral("Alterar Vencimento"), QStringLiteral("Excluir Vencimento")});
    grOutros = new TkvGradeDetalhe(
        QStringLiteral("Valores extras"), "grOutros",
        {{QStringLiteral("CODITEM"), QStringLiteral("Item"), 50, true, QStringLiteral("0")},
         {QStringLiteral("TIPOVALOR"), QStringLiteral("Tipo do Valor Extra"), 140},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100, true, QStringLiteral("#,##0.00")},
         {QStringLiteral("DHLANCAMENTO"), QStringLiteral("Lançado em"), 120}},
        [this, LpModulo, LEdita](TkvTipoAcaoCadastro peAcao) {
            if (!LpModulo || !LpModulo->QOutros->Active())
                return;
            // Unlike the other two grids, deletion of an extra value asks for confirmation, and
            // the question is put only when there is a row that may be deleted.
            if (peAcao == tacExcluir) {
                if (!SomenteLeitura() && !LpModulo->QOutros->IsEmpty()
                    && TFkvMensagem::Confirmar(windowTitle(), QStringLiteral("Valores extras"),
                                               QStringLiteral("Confirma exclusão do valor adicional selecionado?")))
                    LpModulo->QOutros->Delete();
            } else if (peAcao != tacIncluir || !LpModulo->QVencimento->IsEmpty()) {
                // An extra value belongs to an instalment, so a new one is accepted only when at
                // least one instalment exists; changing and viewing pass regardless.
                kvEditaDetalhe<TFFIN_Titulo_CadastroVencimentoExtra>(grOutros, LEdita(peAcao), LpModulo->QOutros);
            }
            AtualizaTotais();
        },
        {QStringLiteral("Novo Valor"), QStringLiteral("Alterar Valor"), QStringLiteral("Excluir Valor")});
    // Footers: the sums of the values and the count of instalments.
    const auto LRodape = [](TkvGradeDetalhe *poGrade, const QList<TkvResumoGrade> &paResumos) {
        // Position 1 puts the footer right after the first item of the grid's box layout. The
        // summaries are defined even if the layout is of another kind and the footer is not moved.
        if (auto *LpLayout = qobject_cast<QVBoxLayout *>(poGrade->layout()))
            LpLayout->insertWidget(1, poGrade->Grade()->Rodape());
        poGrade->Grade()->Rodape()->DefineResumos(paResumos);
    };
    const QString LsMoeda = QStringLiteral("#,##0.00");
    LRodape(grValores, {{QStringLiteral("VALOR"), TkvTipoResumo::Soma, QString(), LsMoeda}});
    LRodape(grVencimentos, {{QStringLiteral("DTVENCIMENTO"), TkvTipoResumo::Contagem, QStringLiteral("%1 parcela(s)")},
                            {QStringLiteral("VALOR"), TkvTipoResumo::Soma, QString(), LsMoeda},
                            {QStringLiteral("TOTALEXTRA"), TkvTipoResumo::Soma, QString(), LsMoeda},
                            {QStringLiteral("TOTALAPAGAR"), TkvTipoResumo::Soma, QString(), LsMoeda}});
    // Several instalments may be chosen for an extra value in lot.
    grVencimentos->Grade()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The grids' own actions on their navigators.
    const auto LNoNavegador = [](TkvGradeDetalhe *poGrade, QAction *poAcao, const char *psNome, const QString &psDica) {
        poAcao->setObjectName(QLatin1String(psNome));
        poAcao->setToolTip(psDica);
        auto *LpBotao = new QToolButton;
        // As the button's default action, it gives the button its text and enabled state.
        // AtualizaTotais therefore only has to enable or disable the action, and the button
        // follows.
        LpBotao->setDefaultAction(poAcao);
        LpBotao->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (QLayout *LpNavegador = poGrade->Grade()->Navegador()->layout())
            LpNavegador->addWidget(LpBotao);
    };
    LNoNavegador(grVencimentos, acCancelarBaixa, "acCancelarBaixa",
                 QStringLiteral("Cancela a baixa manual do vencimento selecionado"));
    LNoNavegador(grVencimentos, acValorExtraLote, "acValorExtraLote",
                 QStringLiteral("Aplica um valor extra aos vencimentos selecionados"));
    LNoNavegador(grValores, acImportarLancamentos, "acImportarLancamentos",
                 QStringLiteral("Inclui os dados contábeis a partir de uma planilha"));
    connect(acValorExtraLote, &QAction::triggered, this, [this] { AplicaValorExtraLote(); });
    connect(acCancelarBaixa, &QAction::triggered, this, [this] { CancelaBaixa(); });
    connect(acImportarLancamentos, &QAction::triggered, this, [this] {
        TdmFIN_Titulo *LpModulo = Modulo();
        // The enabled state is tested again here, so the import obeys the same rule as adding a
        // value row by hand, which AtualizaTotais keeps in step.
        if (!LpModulo || !acImportarLancamentos->isEnabled())
            return;
        // The rows join the grid as the run is kept; the totals follow once it closes.
        if (TFSPAG_Titulo_Importa *LpImporta = LpModulo->ImportarRateio())
            connect(LpImporta, &QObject::destroyed, this, [this] { AtualizaTotais(); });
    });
    // The received invoice a purchase title came from, beside the form's commands.
    buVerDocumento->setToolTip(QStringLiteral("Mostra a nota fiscal recebida que originou o título"));
    buVerDocumento->hide();
    // The button goes right after bbAnexos. If bbAnexos is not in that layout, indexOf gives -1
    // and the button lands at position 0, the start of the row.
    if (auto *LpComandos = findChild<QHBoxLayout *>(QStringLiteral("dxLayoutControlCadastroGroupComandos")))
        LpComandos->insertWidget(LpComandos->indexOf(bbAnexos) + 1, buVerDocumento);
    connect(buVerDocumento, &QPushButton::clicked, this, [this] {
        // A title without a received invoice has a null CODNF, and the click then does nothing.
        const QVariant LvNota = Campo(Titulo(), "CODNF");
        if (!LvNota.isNull())
            T_FormFicha::MostraFicha<TTFicha_CREC_Receb>(LvNota.toInt());
    });
    // What may be done depends on the focused instalment, and so do the extra values shown, so
    // moving the focus must refresh both.
    connect(grVencimentos->Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, [this] { AtualizaTotais(); });

    auto *LpGrades = new QVBoxLayout(pnGrades);
    LpGrades->setContentsMargins(0, 0, 0, 0);
    LpGrades->addWidget(grValores, 1);
    auto *LpVencimentos = new QHBoxLayout;
    LpVencimentos->addWidget(grVencimentos, 3);
    LpVencimentos->addWidget(grOutros, 2);
    // The stretch of 2 against 1 gives the instalments and extras twice the height of the value
    // rows; inside their row, the instalments take three fifths of the width.
    LpGrades->addLayout(LpVencimentos, 2);
    for (TkvGradeDetalhe *LpGrade : {grValores, grVencimentos, grOutros})
        LpGrade->setMinimumHeight(150);
    LayoutCadastro()->addWidget(pnGrades, 1);
    if (LpModulo) {
        grValores->SetDataSet(LpModulo->QValoresCTB);
        grVencimentos->SetDataSet(LpModulo->QVencimento);
        grOutros->SetDataSet(LpModulo->QOutros);
        // The form lends the saving object two steps that need the screen: storing the chosen file
        // for the title code it is given, and asking whether an advance with matching values may
        // be closed. Both capture this, so they may be called only while the form exists.
        LpModulo->Gravacao().GravaAnexo = [this](const QVariant &pvCodTitulo) { GravaAnexo(pvCodTitulo); };
        LpModulo->Gravacao().ConfirmaLiquidacao = [this] {
            return TFkvMensagem::Confirmar(
                windowTitle(), QStringLiteral("Prestação de contas"),
                QStringLiteral("O valor ajustado é igual ao valor adiantado. Confirma prestação de contas sem ajustes de "
                               "valor?<BR>(Confirmando o processo será encerrado, não confirmando o sistema aguardará novos "
                               "ajustes)"));
        };
    }

    // The simplified fields (classification, cost centre, account, value, boleto and dates) are
    // left out of these links on purpose: they belong to detail rows and are copied there by
    // AplicaSimplificado. The attachment path is no column either and is read when the title is
    // saved.
    dsEdicao->Liga(edCodigoDocumento, QStringLiteral("CODIGODOCUMENTO"));
    dsEdicao->Liga(edCodEmpresa, QStringLiteral("CODEMPRESA"));
    dsEdicao->Liga(edCodTipoDocumento, QStringLiteral("CODTIPODOCUMENTO"), QStringLiteral("DOCUMENTO"));
    dsEdicao->Liga(edNumeroDocumento, QStringLiteral("NUMERODOCUMENTO"));
    dsEdicao->Liga(edSerieDocumento, QStringLiteral("SERIEDOCUMENTO"));
    dsEdicao->Liga(edDtEmissaoDocumento, QStringLiteral("DTEMISSAODOCUMENTO"));
    dsEdicao->Liga(edCodPessoa, QStringLiteral("CODPESSOA"), QStringLiteral("FORNECEDOR"));
    dsEdicao->Liga(edNominal, QStringLiteral("NOMINAL"));
    dsEdicao->Liga(edObservacao, QStringLiteral("OBSERVACAO"));
    dsEdicao->Liga(edCodLCP116, QStringLiteral("CODLCP116"));

    // Connected after the links are made. The loading flag tells the handler whether the type
    // changed because a record is being shown or because the user picked another one.
    connect(edCodTipoDocumento, &TkvComboBoxLookupComum::ValorMudou, this, [this] { TipoDocumentoMudou(FbCarregando); });
    connect(edCodPessoa, &TkvComboBoxLookupComum::ValorMudou, this, [this] { FavorecidoMudou(); });
    connect(edCodLCP116, &TkvComboBoxLookupComum::ValorMudou, this, [this] { ServicoMudou(); });
}

// The module is reached by a cross-cast through QObject, since the type of oDados does not lead to
// TdmFIN_Titulo directly. The result is null without data or with another module, so callers must
// test it.
TdmFIN_Titulo *TFFIN_Titulo_Cadastro::Modulo() const { return qobject_cast<TdmFIN_Titulo *>(oDados ? dynamic_cast<QObject *>(oDados) : nullptr); }

TkvOracleDataSet *TFFIN_Titulo_Cadastro::Titulo() const { return dsEdicao->DataSet(); }

// False also when no dataset is linked; browsing an existing record does not count as editing.
bool TFFIN_Titulo_Cadastro::Editando() const
{
    TkvOracleDataSet *LpDados = Titulo();
    return LpDados && (LpDados->State() == dsEdit || LpDados->State() == dsInsert);
}

// The radio button counts only in the simplified layout. For a stored title FbSimplificado is
// false, so this is false whatever is checked, and the rows are shown anyway.
bool TFFIN_Titulo_Cadastro::Rateio() const { return FbSimplificado && rbRateio->isChecked(); }

bool TFFIN_Titulo_Cadastro::ParcelamentoDetalhado() const { return FbSimplificado && rbParcelamento->isChecked(); }

void TFFIN_Titulo_Cadastro::_preparaTela()
{
    // A stored title whose release is no longer pending keeps its header; it is shown
    // read-only unless it is an advance awaiting its report or being renegotiated.
    TkvOracleDataSet *LpTitulo = Titulo();
    // True only when an existing title is opened for editing and its row is really there. New,
    // viewed and deleted titles get situation 0 and are never locked by the rule below.
    const bool LbGuardado = TipoAcao() == tacEditar && LpTitulo && LpTitulo->Active() && !LpTitulo->IsEmpty();
    const int LiSituacao = LbGuardado ? Campo(LpTitulo, "CONSSITUACAO").toInt() : 0;
    const bool LbBloqueia = LbGuardado && Campo(LpTitulo, "CONSLIBERACAO").toInt() != FINTitulo::LiberacaoBloqueado;
    if (LbBloqueia && LiSituacao != FINTitulo::SituacaoPrestacaoContas && LiSituacao != FINTitulo::SituacaoRenegociando) {
        // An edit already begun is dropped before the form turns read-only; otherwise the header
        // would stay in edit state with no way for the user to finish it. Both steps come before
        // the base class prepares the screen, so that it does so in the final mode.
        if (LpTitulo->State() == dsEdit)
            LpTitulo->Cancel();
        SetSomenteLeitura(true);
    }
    T_FormCadastro::_preparaTela();
    // A new title is entered in the simplified layout; a stored one shows its rows.
    FbSimplificado = TipoAcao() == tacIncluir;
    grSimplificado->setVisible(FbSimplificado);
    // Only a suggestion: on the 10th the field shows the 13th. For a stored title it has no effect
    // on the data, since the simple fields are hidden and not copied to the rows.
    edVencimento->SetData(QDate::currentDate().addDays(3));
    // Held while the type's effects are applied, so that a change signalled by the lookup in the
    // meantime is treated as loading and not as a choice of the user.
    FbCarregando = true;
    TipoDocumentoMudou(true);
    // Locked titles come here whether or not they were made read-only above. The argument is true
    // only for an advance awaiting its report, which keeps its number and series editable.
    if (LbBloqueia)
        BloquearEdicao(LiSituacao == FINTitulo::SituacaoPrestacaoContas);
    const bool LbLeitura = SomenteLeitura() || TipoAcao() == tacExcluir;
    // The casts give the list a single element type, which a braced list in a range loop needs.
    for (QWidget *LpControle : {static_cast<QWidget *>(edObservacao), static_cast<QWidget *>(edAnexo),
                                static_cast<QWidget *>(buAnexo), static_cast<QWidget *>(edCodLCP116)})
        LpControle->setEnabled(!LbLeitura);
    // This group has no member of its own and is reached by object name, so the name given in the
    // constructor and the one here must change together.
    grServico->findChild<QGroupBox *>(QStringLiteral("grRetencoes"))->setEnabled(!LbLeitura);
    // Shown only for a stored title opened for editing whose inclusion form says it came from a
    // purchase; when merely viewing, LbGuardado is false and the button stays hidden.
    buVerDocumento->setVisible(LbGuardado && Campo(LpTitulo, "CONSFORMAINCLUSAO").toInt() == CiInclusaoPedido);
    FbCarregando = false;
    // Runs after locks and read-only mode are settled, because it ends in AtualizaTotais, which
    // derives the grids' allowed actions from them.
    MostraPartes();
    // Read-only, the rows still scroll and are looked at, and a settled instalment's write-off
    // may be cancelled: of the form's parts only the grids stay enabled (their own actions
    // follow the form).
    if (SomenteLeitura()) {
        // A disabled parent disables its children in Qt, so the group has to be enabled before the
        // grids can work, and the other parts are then switched off one by one. Only direct
        // children are walked: going deeper would also disable the widgets inside pnGrades.
        GrupoCadastro()->setEnabled(true);
        for (QWidget *LpParte : GrupoCadastro()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            LpParte->setEnabled(LpParte == pnGrades);
    }
}

// Besides disabling the header fields it leaves two flags that AtualizaTotais reads later: a
// locked title cannot lose instalments, and its value rows stay closed unless it is an advance.
void TFFIN_Titulo_Cadastro::BloquearEdicao(bool pbAdiantamento)
{
    FbBloqueado = true;
    FbAdiantamento = pbAdiantamento;
    for (QWidget *LpControle : {static_cast<QWidget *>(edCodTipoDocumento), static_cast<QWidget *>(edDtEmissaoDocumento),
                                static_cast<QWidget *>(edCodPessoa), static_cast<QWidget *>(edNominal)})
        LpControle->setEnabled(false);
    if (!pbAdiantamento)
        for (QWidget *LpControle : {static_cast<QWidget *>(edNumeroDocumento), static_cast<QWidget *>(edSerieDocumento)})
            LpControle->setEnabled(false);
}

// Accounting and due dates are decided separately, so the layouts can be mixed. A new title with
// "Rateio" and a simple due date shows the value grid next to the single due date, with both the
// accounting fields and the instalment grid hidden.
void TFFIN_Titulo_Cadastro::MostraPartes()
{
    grContabil->setVisible(FbSimplificado && !Rateio());
    grVencimentoSimples->setVisible(FbSimplificado && !ParcelamentoDetalhado());
    grValores->setVisible(!FbSimplificado || Rateio());
    grVencimentos->setVisible(!FbSimplificado || ParcelamentoDetalhado());
    grOutros->setVisible(!FbSimplificado || ParcelamentoDetalhado());
    // isVisibleTo asks whether a grid would show if the panel did. Plain isVisible would be false
    // whenever the panel itself is hidden, and the panel could then not come back. grOutros
    // follows the instalment grid, so it needs no test.
    pnGrades->setVisible(grValores->isVisibleTo(pnGrades) || grVencimentos->isVisibleTo(pnGrades));
    AtualizaTotais();
}

void TFFIN_Titulo_Cadastro::PreparaCampos() { AtualizaTotais(); }

// The spin box holds a double, so it is turned into text with two decimals before becoming a
// TkvCentavos: 1234.5 goes through "1234.50". Text that cannot be converted counts as the default
// TkvCentavos.
TkvCentavos TFFIN_Titulo_Cadastro::ValorTitulo() const
{
    // The typed document's value while the accounting is simplified, else the rows'.
    if (FbSimplificado && !Rateio())
        return TkvCentavos::DeDecimal(QString::number(edValorDocumento->value(), 'f', 2)).value_or(TkvCentavos());
    TdmFIN_Titulo *LpModulo = Modulo();
    return LpModulo ? TdmFIN_Titulo::Total(LpModulo->QValoresCTB, "VALOR") : TkvCentavos();
}

// The common refresh after a change: it computes the two totals, then sets which grid actions are
// allowed. It does nothing without the module, so it may be called early.
void TFFIN_Titulo_Cadastro::AtualizaTotais()
{
    TdmFIN_Titulo *LpModulo = Modulo();
    if (!LpModulo)
        return;
    // Done before TOTALAPAGAR is summed below, so that the amount payable takes the current extra
    // values into account.
    FINAtualizaExtras(LpModulo->QVencimento, LpModulo->QOutros);
    const TkvCentavos LValores = ValorTitulo();
    // With a simple due date there will be one instalment for the whole value, so value and amount
    // payable are the same. With detailed instalments the rows decide: 500.00 and 520.00 payable
    // show 1020.00, even if the document is of 1000.00.
    const TkvCentavos LPagar = FbSimplificado && !ParcelamentoDetalhado()
                                   ? LValores
                                   : TdmFIN_Titulo::Total(LpModulo->QVencimento, "TOTALAPAGAR");
    lbValorTotal->setText(LValores.Texto());
    lbValorPagar->setText(LPagar.Texto());
    // What the grids allow: an open instalment changes or goes; a settled one may have its
    // write-off cancelled.
    const bool LbEdita = !SomenteLeitura() && TipoAcao() != tacExcluir;
    TkvOracleDataSet *LpVencimentos = LpModulo->QVencimento;
    // This is the situation of the focused instalment, not of the title, so the actions set below
    // change as the user moves through the grid.
    const int LiSituacao = Campo(LpVencimentos, "CONSSITUACAO").toInt();
    // Value rows may change while the header is not locked, or when it is locked as an advance
    // awaiting its report. CONSLIBERACAO equal to 44 closes them in either case.
    grValores->AtualizaAcoes(LbEdita && (!FbBloqueado || FbAdiantamento) && Campo(Titulo(), "CONSLIBERACAO").toInt() != 44);
    grVencimentos->AtualizaAcoes(LbEdita);
    // AtualizaAcoes has just set the general state, and these lines only narrow it, so they must
    // stay after that call. An open instalment of a locked title can still be changed but no
    // longer deleted.
    grVencimentos->acAlterar->setEnabled(grVencimentos->acAlterar->isEnabled() && LiSituacao == FINTitulo::VencimentoAberto);
    grVencimentos->acExcluir->setEnabled(grVencimentos->acExcluir->isEnabled() && !FbBloqueado
                                         && LiSituacao == FINTitulo::VencimentoAberto);
    grOutros->AtualizaAcoes(LbEdita && LiSituacao == FINTitulo::VencimentoAberto);
    FiltraOutros();
    acValorExtraLote->setEnabled(LbEdita);
    acImportarLancamentos->setEnabled(grValores->acIncluir->isEnabled());
    // A settled title is usually released, so shown read-only: its write-off is still undone.
    const bool LbGuardado = TipoAcao() == tacEditar || TipoAcao() == tacConsultar;
    acCancelarBaixa->setEnabled(LbGuardado && LpVencimentos->Active() && !LpVencimentos->IsEmpty()
                                && LiSituacao == FINTitulo::VencimentoLiquidado);
}

// Hides rows in the view instead of filtering the dataset. With instalment 31 focused and extras
// belonging to 31, 32 and 31, the second row is hidden, yet all three remain in the dataset and
// reach the save.
void TFFIN_Titulo_Cadastro::FiltraOutros()
{
    // The save needs every extra value in one dataset: the grid hides those of the other
    // instalments.
    TdmFIN_Titulo *LpModulo = Modulo();
    TkvGridDBTableView *LpGrade = grOutros->Grade();
    // The grid is detached for a while when extras are applied in lot, and there are then no view
    // rows to match the dataset's records, so nothing is done until it is attached again.
    if (!LpModulo || !LpGrade->Modelo() || LpGrade->DataSet() != LpModulo->QOutros || !LpModulo->QOutros->Active())
        return;
    // When this key is null, as with no instalment to focus, all the extra rows are hidden.
    const QVariant LvFocado = Campo(LpModulo->QVencimento, "CODTITULOVENCIMENTO");
    TkvOracleDataSet *LpOutros = LpModulo->QOutros;
    const int LiCampo = LpOutros->FieldByName(QStringLiteral("CODTITULOVENCIMENTO")).Index();
    for (int i = 0; i < LpOutros->RecordCount(); ++i) {
        // A record number is not a view row: the model translates it, and the parent is passed
        // along because the row may sit under another node. Records without a row in the view give
        // an invalid index and are skipped.
        const QModelIndex LIndice = LpGrade->Modelo()->IndiceDaLinha(i);
        if (LIndice.isValid())
            LpGrade->setRowHidden(LIndice.row(), LIndice.parent(), LvFocado.isNull()
                                 || LpOutros->ValorCelula(i, LiCampo).toLongLong() != LvFocado.toLongLong());
    }
}

void TFFIN_Titulo_Cadastro::VencimentoAcao(TkvTipoAcaoCadastro peAcao)
{
    TdmFIN_Titulo *LpModulo = Modulo();
    if (!LpModulo || !LpModulo->QVencimento->Active())
        return;
    TkvOracleDataSet *LpDados = LpModulo->QVencimento;
    // Including is the one action that makes sense without a current instalment.
    if (peAcao != tacIncluir && LpDados->IsEmpty())
        return;
    if (peAcao != tacIncluir && Campo(LpDados, "CONSSITUACAO").toInt() != FINTitulo::VencimentoAberto) {
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Vencimentos do título"),
                            QStringLiteral("Esse vencimento não pode ser modificado, pois seu pagamento já foi providenciado."));
        return;
    }
    if (peAcao == tacExcluir) {
        if (!SomenteLeitura())
            LpDados->Delete();
    } else {
        const bool LbLeitura = SomenteLeitura() || TipoAcao() == tacExcluir;
        // The static context has to be set before the row form is executed. It carries the title's
        // value as it stands now, which in the simplified accounting is the typed one and not yet
        // a row.
        TFFIN_Titulo_CadastroVencimento::DefineContexto(
            {TipoDocumento("CONSTIPOPAGAMENTO"), Campo(Titulo(), "CONSSITUACAO"), TipoAcao() == tacIncluir, ValorTitulo()});
        // The row form edits the same dataset, so the grid is detached meanwhile and does not
        // follow its movements or send focus changes that would recompute the totals halfway.
        grVencimentos->SetDataSet(nullptr);
        TFkvFormCadastro::Execute<TFFIN_Titulo_CadastroVencimento>(LbLeitura ? tacConsultar : peAcao, LpDados);
        grVencimentos->SetDataSet(LpDados);
    }
    AtualizaTotais();
}

void TFFIN_Titulo_Cadastro::AplicaValorExtraLote()
{
    TdmFIN_Titulo *LpModulo = Modulo();
    if (!LpModulo || SomenteLeitura())
        return;
    TkvOracleDataSet *LpVencimentos = LpModulo->QVencimento;
    // The selected keys are collected first, because detaching the grid further down drops its
    // selection. From then on the keys alone say which instalments receive the value.
    const QStringList LaChaves = grVencimentos->Grade()->ChavesSelecionadas(QStringLiteral("CODTITULOVENCIMENTO"));
    if (LaChaves.isEmpty() || LpVencimentos->IsEmpty()) {
        TFkvMensagem::Validacao(QStringLiteral("Adição de valor extra a vencimento"), QString(),
                                QStringLiteral("É necessário selecionar um vencimento para aplicar um valor extra."));
        return;
    }
    // The value is typed once, on a row that is cancelled, and kept.
    TFFIN_Titulo_CadastroVencimentoExtra::IniciaLote();
    // Detached so that the temporary row used for typing the value does not appear in the grid.
    grOutros->SetDataSet(nullptr);
    TFkvFormCadastro::Execute<TFFIN_Titulo_CadastroVencimentoExtra>(tacIncluir, LpModulo->QOutros);
    // Closes the lot mode opened by IniciaLote and must follow it whether or not a value was
    // given. An empty result means there is nothing to apply.
    const std::optional<TFINExtraLote> LValor = TFFIN_Titulo_CadastroVencimentoExtra::TerminaLote();
    if (LValor) {
        grVencimentos->SetDataSet(nullptr);
        // Attaches both grids again when the block ends, even if applying the value throws. It
        // also runs before AtualizaTotais, whose filter of the extra rows needs grOutros attached.
        const auto LReliga = qScopeGuard([&] {
            grVencimentos->SetDataSet(LpVencimentos);
            grOutros->SetDataSet(LpModulo->QOutros);
        });
        // The work captures local variables by reference, so it relies on Aguarde returning only
        // after the work has ended.
        TFkvAguarde::Aguarde(
            QStringLiteral("Aplicando valor..."),
            [&](QObject *) { FINAplicaExtraLote(LpVencimentos, LpModulo->QOutros, LaChaves, *LValor); }, kvamBancoGravando,
            false);
    } else {
        // Without a value only this grid had been detached, so only this one is attached again.
        grOutros->SetDataSet(LpModulo->QOutros);
    }
    AtualizaTotais();
}

void TFFIN_Titulo_Cadastro::CancelaBaixa()
{
    TdmFIN_Titulo *LpModulo = Modulo();
    if (!LpModulo || !acCancelarBaixa->isEnabled())
        return;
    // Reading the instalments again would drop what was typed in them.
    if (LpModulo->QVencimento->UpdatesPending() || LpModulo->QOutros->UpdatesPending()) {
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Vencimentos do título"),
                            QStringLiteral("Grave ou cancele as alterações dos vencimentos antes de cancelar a baixa."));
        return;
    }
    // The key is that of the focused instalment, the same one whose settled situation enabled the
    // action. The screen is refreshed only when the cancellation reports success.
    if (LpModulo->CancelarBaixaVencimento(Campo(LpModulo->QVencimento, "CODTITULOVENCIMENTO")))
        AtualizaTotais();
}

// Turns the simple fields into the detail rows that the grids would have produced, so validation
// and saving need a single path. Parts entered through their grids are left alone. It runs at each
// validation and may run several times before a title is saved.
void TFFIN_Titulo_Cadastro::AplicaSimplificado()
{
    TdmFIN_Titulo *LpModulo = Modulo();
    if (!LpModulo)
        return;
    const QString LsValor = QString::number(edValorDocumento->value(), 'f', 2);
    if (!Rateio()) {
        TkvOracleDataSet *LpValores = LpModulo->QValoresCTB;
        EditaPrimeira(LpValores);
        Define(LpValores, "VALOR", LsValor);
        Define(LpValores, "CODCLASSIFICACAO", edCodClassificacao->EditValue());
        // Cost centre and ledger account only where they are asked (posted to accounting).
        const bool LbContabiliza = kvItemVisivel(edCodCCusto);
        // Null is written explicitly, so a cost centre or account left by an earlier attempt with
        // another document type does not stay in the row.
        Define(LpValores, "CODCCUSTO", LbContabiliza ? edCodCCusto->EditValue() : QVariant());
        Define(LpValores, "CODPLANOCONTA", LbContabiliza ? edCodPlanoConta->EditValue() : QVariant());
        LpValores->Post();
    }
    if (!ParcelamentoDetalhado()) {
        // The total is read from the posted rows and not from the typed value, which makes it
        // right for "Rateio" too: rows of 600.00 and 400.00 give one instalment of 1000.00. The
        // value row must therefore be posted before this point.
        const TkvCentavos LTotal = TdmFIN_Titulo::Total(LpModulo->QValoresCTB, "VALOR");
        TkvOracleDataSet *LpVencimentos = LpModulo->QVencimento;
        EditaPrimeira(LpVencimentos);
        Define(LpVencimentos, "DTVENCIMENTO", edVencimento->Valor());
        Define(LpVencimentos, "DTVENCIMENTOREAL", edPagarEm->Valor());
        Define(LpVencimentos, "VALOR", LTotal.ParaPacote());
        // An empty boleto line is stored as null, not as empty text.
        const QString LsLinha = LinhaBoleto();
        Define(LpVencimentos, "CB_CODIGO", LsLinha.isEmpty() ? QVariant() : QVariant(LsLinha));
        LpVencimentos->Post();
    }
}

// The base class checks the fields first, and if one fails no row is touched. The rows are then
// filled and checked as a whole; on failure the reasons are left in FsErroConsistencia as list
// items and the result is false.
bool TFFIN_Titulo_Cadastro::ValidaCampos()
{
    const bool LbValido = T_FormCadastro::ValidaCampos();
    TdmFIN_Titulo *LpModulo = Modulo();
    TkvOracleDataSet *LpTitulo = Titulo();
    if (!LpModulo || !LpTitulo || !LbValido)
        return LbValido;
    // Must come before the counts and the difference below, since these read the detail rows and
    // would otherwise miss what was typed in the simple fields.
    if (FbSimplificado)
        AplicaSimplificado();
    TFINValidacao LDados;
    LDados.bRateio = Rateio();
    int LiLinhas = 0;
    // Called for the row count it returns through the last argument; the sum is discarded. The
    // same variable is used again for the instalments, so it is copied out between the two calls.
    TdmFIN_Titulo::Total(LpModulo->QValoresCTB, "VALOR", &LiLinhas);
    LDados.iValores = LiLinhas;
    LDados.bParcelamentoDetalhado = ParcelamentoDetalhado();
    TdmFIN_Titulo::Total(LpModulo->QVencimento, "VALOR", &LiLinhas);
    LDados.iVencimentos = LiLinhas;
    LDados.iSituacao = Campo(LpTitulo, "CONSSITUACAO").toInt();
    LDados.Diferenca = LpModulo->Gravacao().Diferenca();
    // The edit and its button sit together in a small container, and that container is the form
    // item that is shown or hidden, so visibility is asked of the parent.
    LDados.bAnexoVisivel = kvItemVisivel(edAnexo->parentWidget());
    LDados.sAnexo = edAnexo->text();
    LDados.sTipoDocumento = edCodTipoDocumento->Texto();
    // The database is consulted only when the number is shown and not blank. The spaces around it
    // are removed both for this test and for the value sent.
    if (kvItemVisivel(edNumeroDocumento) && !edNumeroDocumento->text().trimmed().isEmpty()) {
        try {
            LDados.sErroDocumento = TPkgfin(LpTitulo->Session())
                                        .Titulovalidadocumento(Campo(LpTitulo, "VWROWID"), edCodPessoa->EditValue(),
                                                               edCodTipoDocumento->EditValue(), edNumeroDocumento->text().trimmed())
                                        .toString();
        } catch (const std::exception &E) {
            // A failed call is treated like a refused document: its message becomes a validation
            // error, so the title is not saved without this check having been made.
            LDados.sErroDocumento = QString::fromUtf8(E.what());
        }
        // The message is escaped because it is shown inside HTML, where a less-than sign in the
        // text would otherwise be taken as markup.
        if (!LDados.sErroDocumento.isEmpty())
            LDados.sErroDocumento = QStringLiteral("<li>%1</li>").arg(LDados.sErroDocumento.toHtmlEscaped());
    }
    const QStringList LaItens = FINItensValidacao(LDados);
    if (!LaItens.isEmpty()) {
        FsErroConsistencia = LaItens.join(QString());
        return false;
    }
    // Asked only when the list above is empty, so these last checks work on rows already known to
    // be consistent.
    const QString LsErro = LpModulo->Gravacao().ErroAntesDeGravar();
    if (!LsErro.isEmpty()) {
        FsErroConsistencia = QStringLiteral("<li>") + LsErro + QStringLiteral("</li>");
        return false;
    }
    return true;
}

// Called back by the saving object with the title's code. Without a visible field, a chosen file
// or dmPrincipal it returns quietly, since an attachment that is required was already demanded by
// the validation.
void TFFIN_Titulo_Cadastro::GravaAnexo(const QVariant &pvCodTitulo)
{
    const QString LsArquivo = edAnexo->text().trimmed();
    if (!kvItemVisivel(edAnexo->parentWidget()) || LsArquivo.isEmpty() || !dmPrincipal)
        return;
    dmPrincipal->documentosGravaArquivo(edCodTipoDocumento->Texto(), LsArquivo, TdmGXR_AWSS3::CPastaAnexos,
                                        FINTitulo::TabelaTitulo, pvCodTitulo.toLongLong(), QVariant(), QVariant());
}

void TFFIN_Titulo_Cadastro::GravaDados()
{
    TkvOracleDataSet *LpTitulo = Titulo();
    TdmFIN_Titulo *LpModulo = Modulo();
    if (!LpModulo || !LpTitulo) {
        T_FormCadastro::GravaDados();
        return;
    }
    // The header must leave the edit state before the saving object works on it. A header that is
    // only being browsed has nothing to post.
    if (LpTitulo->State() == dsEdit || LpTitulo->State() == dsInsert)
        LpTitulo->Post();
    try {
        LpModulo->Gravacao().Grava();
    } catch (...) {
        // Nothing was stored: the header goes back to edit, as typed, for the next "Gravar".
        LpTitulo->Edit();
        // Passed on so that the caller learns of the failure and does not treat the title as
        // saved.
        throw;
    }
}
