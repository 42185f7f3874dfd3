/*
 * Builds four list-and-edit modules from one body of code, steered by a constant record per level.
 * Each module constructor hands its record to the base, which derives from it the select list,
 * view, sort order, grid columns and write handler. The forms receive their module as owner and
 * read the same record back through NivelDoDono, so names, titles and the owner field agree with
 * the query. Saving a changed row ends in the OnApplyRecord handler, which turns the row into one
 * positional package call.
 */
#include "FUNC_eventoPonto.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "Pkgrhu.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QAction>
#include <QFormLayout>

// These objects register the classes during static initialisation. The base class is left out
// because it can't be built without a level record.
static TkvRegistraClasse<TdmFUNC_eventoPonto> GRegistroGeral;
static TkvRegistraClasse<TdmFUNC_eventoPontoCCusto> GRegistroCCusto;
static TkvRegistraClasse<TdmFUNC_eventoPontoEmpresa> GRegistroEmpresa;
static TkvRegistraClasse<TdmFUNC_eventoPontoSind> GRegistroSind;

namespace {
// The null sCampoDono marks this level as having no owner: the code tests that member alone and
// then never reads the name column, captions or label, so those may be null too.
const TkvNivelEventoPonto CGeral{"", nullptr, nullptr, nullptr, nullptr, nullptr, "Parametrização de folha de ponto",
                                 "PONTOEVENTOCAD"};
// In a level with an owner, the suffix goes into object names and, in lower case, into the view
// name. The records need static storage because the modules keep a reference to them and the write
// handler a pointer.
const TkvNivelEventoPonto CCCusto{"CCusto", "CODCCUSTO", "V_APELIDO", "ID CCusto", "Centro de Custo", "Centro de custo:",
                                  "Parametrização de folha de ponto por centro de custo", "PONTOEVENTOCCUSTOCAD"};
const TkvNivelEventoPonto CEmpresa{"Empresa", "CODEMPRESA", "V_APELIDO", "ID Empresa", "Empresa", "Empresa:",
                                   "Parametrização de folha de ponto por Empresa", "PONTOEVENTOEMPRESACAD"};
const TkvNivelEventoPonto CSind{"Sind", "CODSINDICATO", "DESCRSINDICATO", "ID Sindicato", "Sindicato", "Sindicato:",
                                "Parametrização de folha de ponto por Sindicato", "PONTOEVENTOSINDCAD"};
// The order here is the order of the slot arguments in the package call, so reordering it would
// send values to the wrong parameters.
const char *const CaSlots[] = {"REF", "DIF", "EST"};

// qobject_cast gives null for a null owner or one of another class, and the form then takes the
// general level, so the returned reference is valid in either case.
const TkvNivelEventoPonto &NivelDoDono(QObject *poDono)
{
    auto *LpModulo = qobject_cast<TdmFUNC_eventoPontoBase *>(poDono);
    return LpModulo ? LpModulo->Nivel() : CGeral;
}

// For the cost centre, "FFUNC_eventoPonto" with the end "_Cadastro" gives
// FFUNC_eventoPontoCCusto_Cadastro; the general level's name gets no suffix.
QString Nome(const char *psPrefixo, const TkvNivelEventoPonto &pNivel, const char *psFim = "")
{
    return QLatin1String(psPrefixo) + QLatin1String(pNivel.sSufixo) + QLatin1String(psFim);
}
}    // namespace

TdmFUNC_eventoPontoBase::TdmFUNC_eventoPontoBase(const TkvNivelEventoPonto &pNivel, QObject *AOwner)
    : T_dmRegistroSistema(AOwner), FNivel(pNivel)
{
    setObjectName(Nome("dmFUNC_eventoPonto", pNivel));
    QString LsCampos = QStringLiteral("c.CONSEVENTO, c.DESCRICAO, c.EXPLICACAO");
    // Each pass fills the same slot name into all four places: REF adds c.IDPONTOREF,
    // c.IDEVENTOREF, c.CODEVENTOREF and c.NOMEEVENTOREF.
    for (const char *LsSlot : CaSlots)
        LsCampos += QStringLiteral(", c.IDPONTO%1, c.IDEVENTO%1, c.CODEVENTO%1, c.NOMEEVENTO%1").arg(QLatin1String(LsSlot));
    QString LsOrdem = QStringLiteral("c.CONSEVENTO");
    QList<TkvColunaGrade> LaColunas;
    // The owner goes in front of the fields, the sort and the grid columns. For the cost centre
    // the order becomes c.V_APELIDO, c.CONSEVENTO, which keeps the rows of one owner name
    // together.
    if (pNivel.sCampoDono) {
        LsCampos.prepend(QStringLiteral("c.%1, c.%2, ").arg(QLatin1String(pNivel.sCampoDono), QLatin1String(pNivel.sCampoNome)));
        LsOrdem.prepend(QStringLiteral("c.%1, ").arg(QLatin1String(pNivel.sCampoNome)));
        LaColunas << TkvColunaGrade{pNivel.sCampoDono, pNivel.sTituloCodigo, 80}
                  << TkvColunaGrade{pNivel.sCampoNome, pNivel.sTituloNome, 200};
    }
    // The suffix CCusto gives vw_rhu_pontoeventoccusto, and the empty one vw_rhu_pontoevento.
    const QString LsView = QLatin1String("vw_rhu_pontoevento") + QString::fromLatin1(pNivel.sSufixo).toLower();
    // ROWID is passed here and not CONSEVENTO, since the same event comes back under each owner.
    DefineLista(LsCampos, LsView, LsOrdem, QStringLiteral("ROWID"));
    LaColunas << TkvColunaGrade{"CONSEVENTO", "Evento", 70} << TkvColunaGrade{"DESCRICAO", "Descrição", 200}
              << TkvColunaGrade{"CODEVENTOREF", "Código evento", 90} << TkvColunaGrade{"NOMEEVENTOREF", "Nome do evento", 180}
              << TkvColunaGrade{"CODEVENTODIF", "Cod.Evento Dif.", 90}
              << TkvColunaGrade{"NOMEEVENTODIF", "Nome do evento diferença", 180}
              << TkvColunaGrade{"CODEVENTOEST", "Cod.Evento Est.", 90}
              << TkvColunaGrade{"NOMEEVENTOEST", "Nome do evento de estorno", 180};
    SetColunas(LaColunas);
    // Only a change writes: the owner first, the event, then all three slots as the row holds
    // them. The keys the writer returns are not taken into the row.
    const TkvNivelEventoPonto *LpNivel = &pNivel;
    // The handler runs long after the constructor has returned, so it captures a pointer to the
    // static record by value.
    QPesquisa->SetOnApplyRecord([LpNivel](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &) {
        // Applied is set before the action is looked at, so an insert or delete counts as applied
        // without a call to the package.
        Applied = true;
        if (Action != QLatin1Char('U'))
            return;
        auto LValor = [Sender](const QString &psCampo) { return Sender->FieldByName(psCampo).AsVariant(); };
        // The list is positional: the event and three key/event pairs make 7 values, and an owner
        // in front makes 8. For the company that is CODEMPRESA, CONSEVENTO, IDPONTOREF,
        // IDEVENTOREF, then the DIF and EST pairs.
        QVariantList LaValores;
        if (LpNivel->sCampoDono)
            LaValores << LValor(QLatin1String(LpNivel->sCampoDono));
        LaValores << LValor(QStringLiteral("CONSEVENTO"));
        // An empty slot still adds two nulls, so the later slots keep their positions. With DIF
        // cleared, EST still fills the last two places.
        for (const char *LsSlot : CaSlots) {
            const QVariant LvEvento = LValor(QLatin1String("IDEVENTO") + QLatin1String(LsSlot));
            // An emptied slot goes without its key: the writer removes its row.
            LaValores << (LvEvento.isNull() ? QVariant() : LValor(QLatin1String("IDPONTO") + QLatin1String(LsSlot)))
                      << LvEvento;
        }
        // The call uses the data set's own session, so it belongs to the same database transaction
        // as other work done there.
        TkvChamadaPacote::Executa(*Sender->Session(), TkvChamadaPacote::Membro(TPkgrhu::Membros(), LpNivel->sMembro),
                                  LaValores);
    });
}

void TdmFUNC_eventoPontoBase::PreencheParametros()
{
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFFUNC_eventoPonto>());
    SetClasseFormCadastro(ClasseForm<TFFUNC_eventoPonto_Cadastro>());
    SetNomeObjeto(QLatin1String(FNivel.sObjeto));
}

// Groups the list by owner name after the base has refreshed it. It does nothing without a list
// form or an owner, and a grouping already present is kept; if the user has removed it, the next
// refresh brings it back.
void TdmFUNC_eventoPontoBase::ExecutaAtualizacao()
{
    T_dmRegistroSistema::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm || !FNivel.sCampoDono)
        return;
    if (LpForm->Grade()->CampoAgrupado().isEmpty())
        LpForm->Grade()->AgrupaPor(QLatin1String(FNivel.sCampoNome));
}

TdmFUNC_eventoPonto::TdmFUNC_eventoPonto(QObject *AOwner) : TdmFUNC_eventoPontoBase(CGeral, AOwner) {}
TdmFUNC_eventoPontoCCusto::TdmFUNC_eventoPontoCCusto(QObject *AOwner) : TdmFUNC_eventoPontoBase(CCCusto, AOwner) {}
TdmFUNC_eventoPontoEmpresa::TdmFUNC_eventoPontoEmpresa(QObject *AOwner) : TdmFUNC_eventoPontoBase(CEmpresa, AOwner) {}
TdmFUNC_eventoPontoSind::TdmFUNC_eventoPontoSind(QObject *AOwner) : TdmFUNC_eventoPontoBase(CSind, AOwner) {}

TFFUNC_eventoPonto::TFFUNC_eventoPonto(QObject *poDono) : T_FormPesquisa(poDono)
{
    const TkvNivelEventoPonto &LNivel = NivelDoDono(poDono);
    setObjectName(Nome("FFUNC_eventoPonto", LNivel));
    setWindowTitle(QLatin1String("Recursos Humanos - ") + QString::fromUtf8(LNivel.sObjeto));
    SetFiltroVisivel(false);
    // The actions are disabled as well as hidden, because a disabled action doesn't react to a
    // shortcut or a trigger call.
    for (QAction *LpAcao : {ActionNovo, ActionApagar}) {
        LpAcao->setVisible(false);
        LpAcao->setEnabled(false);
    }
}

// The base version is called by its qualified name, since this class's own PermiteApagar returns
// false and would block every change. No selected row or one passes the count test; two don't.
bool TFFUNC_eventoPonto::PermiteAlterar(const QModelIndex &pRegistro)
{
    return T_FormPesquisa::PermiteApagar(pRegistro) && Grade()->LinhasSelecionadas() < 2;
}

TFFUNC_eventoPonto_Cadastro::TFFUNC_eventoPonto_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edConsEvento(new TkvTextEdit)
    , edDescricao(new TkvTextEdit)
    , edDono(nullptr)
{
    const TkvNivelEventoPonto &LNivel = NivelDoDono(poDono);
    setObjectName(Nome("FFUNC_eventoPonto", LNivel, "_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de ") + QString::fromUtf8(LNivel.sObjeto));
    // The loop works on the addresses of the members, so it fills the three lookups themselves.
    // They hold no value until then and must be created before they are added to the form below.
    TkvComboBoxLookup **LaSlots[] = {&edIdEventoRef, &edIdEventoDif, &edIdEventoEst};
    for (TkvComboBoxLookup **LppSlot : LaSlots) {
        *LppSlot = kvNovoLookup(QStringLiteral("SELECT e.CodEvento AS Codigo, e.CodEventoExterno AS \"DESC_Código evento\", "
                                               "e.NomeEvento AS \"MOST_Evento\" FROM vw_rhu_evento e ORDER BY e.NomeEvento"),
                                kvSessaoDoDono(poDono));
        (*LppSlot)->Validador().SetPodeVazio(true);
        (*LppSlot)->setMinimumWidth(340);
    }
    // The fields that identify the row are locked and skipped by the Tab key. They may be empty,
    // as the user has no means of filling them in; the owner joins them only when the level has
    // one.
    QList<TkvTextEdit *> LaLeitura{edConsEvento, edDescricao};
    if (LNivel.sCampoDono) {
        edDono = new TkvTextEdit;
        LaLeitura << edDono;
    }
    for (TkvTextEdit *LpEdit : LaLeitura) {
        LpEdit->setReadOnly(true);
        LpEdit->setFocusPolicy(Qt::NoFocus);
        LpEdit->Validador().SetPodeVazio(true);
    }
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Evento do ponto:"), edConsEvento, "edConsEvento", "CONSEVENTO"},
                             {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"}});
    if (edDono)
        kvAdicionaItensCadastro(this, NovoLayoutItens(),
                                {{QString::fromUtf8(LNivel.sRotuloDono), edDono, "edDono", LNivel.sCampoNome}});
    // Each lookup is tied to the event's id and name. The IDPONTO keys have no editor, so they
    // reach the write handler as the row was loaded.
    kvAdicionaItensCadastro(
        this, NovoLayoutItens(),
        {{QStringLiteral("Evento da folha para a referência do fechamento:"), edIdEventoRef, "edIdEventoRef", "IDEVENTOREF",
          "NOMEEVENTOREF"},
         {QStringLiteral("Evento da folha para pagamento de diferença do mês anterior:"), edIdEventoDif, "edIdEventoDif",
          "IDEVENTODIF", "NOMEEVENTODIF"},
         {QStringLiteral("Evento da folha para estorno (desconto) de diferença do mês anterior:"), edIdEventoEst,
          "edIdEventoEst", "IDEVENTOEST", "NOMEEVENTOEST"}});
}
