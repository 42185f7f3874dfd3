// The commercial and billing packages through their wrappers: every member either writes
// what its name promises or refuses with "não implementado" and changes nothing; none
// returns without effect.
#include "BancoPacotes.h"

#include "Pkgctcl.h"
#include "Pkgdvcl.h"
#include "Pkgnfse.h"
#include "Pkgprop.h"
#include "Pkgsfct.h"
#include "Pkgsfct_Importa.h"
#include "Pkgsfct_Processa.h"
#include "kvGravacaoPacote.h"

#include <QDateTime>

#include <map>

namespace {

using TPacotesComerciais = TBancoPacotes;

// The writers of one row: the table each writes and its key columns (none: the row id).
struct TEscritor {
    const char *sPacote;
    const char *sMembro;
    const char *sTabela;
    QStringList slChave;
};

const std::vector<TEscritor> &Escritores()
{
    static const std::vector<TEscritor> LaEscritores = {
        {"PKGPROP", "CADCELULAMATERIAL", "prop_celulamaterial", {}},
        {"PKGPROP", "CADMODELOREGIAO", "prop_modeloregiao", {}},
        {"PKGPROP", "CADPLANILHA", "prop_planilha", {"codplanilha"}},
        {"PKGPROP", "CADPLANILHACELULA", "prop_planilhacelula", {}},
        {"PKGPROP", "CADPLANILHACELULAMAT", "prop_planilhacelulamat", {}},
        {"PKGPROP", "CADPLANILHAEQUIPTO", "prop_planilhaequip", {}},
        {"PKGPROP", "CELULACAD", "prop_celula", {"codcelula"}},
        {"PKGPROP", "MODELOCAD", "prop_modelo", {"codmodelo"}},
        {"PKGPROP", "MODELOEQUIPTOCAD", "prop_modeloequipto", {"codmodelo", "codlinha"}},
        {"PKGPROP", "MODELOINDICCAD", "prop_modeloindic", {"idmodeloindic"}},
        {"PKGPROP", "MODELOSERVICOCAD", "prop_modeloservico", {"idmodeloservico"}},
        {"PKGPROP", "PLANILHAQUADROCAD", "prop_planilhaquadro", {"idplanilhaquadro"}},
        {"PKGDVCL", "CADPROSPECCAOETIQUETA", "dvcl_prospeccaoetiqueta", {"idprospeccaoetiqueta"}},
        {"PKGDVCL", "CADPROSPECCAOFONE", "dvcl_prospeccaofone", {}},
        {"PKGDVCL", "CADPROSPECCAOSERVICO", "dvcl_prospeccaoservico", {}},
        {"PKGDVCL", "CADPROSPECCAOVISITA", "dvcl_prospeccaovisita", {}},
        {"PKGDVCL", "CADSOLICITACAO", "dvcl_solicitacao", {"codsolicitacao"}},
        {"PKGDVCL", "CADSOLICITACAOEQP", "dvcl_solicitacaoeqp", {}},
        {"PKGDVCL", "CADSOLICITACAOQDR", "dvcl_solicitacaoqdr", {}},
        {"PKGDVCL", "PROJETOCAD", "dvcl_projeto", {"codprojeto"}},
        {"PKGDVCL", "PROSPECCAOCAD", "dvcl_prospeccao", {"codprospeccao"}},
        {"PKGDVCL", "ETIQUETACAD", "dvcl_etiqueta", {"idetiqueta"}},
        {"PKGDVCL", "ORIGEMCAD", "dvcl_origem", {"idorigem"}},
        {"PKGDVCL", "PROPOSTAMOTIVOREJCAD", "dvcl_propostamotivorej", {"codmotivorej"}},
        {"PKGDVCL", "REGIAOCAD", "dvcl_regiao", {"idregiao"}},
        {"PKGDVCL", "REPRESENTANTECAD", "dvcl_representante", {"codrepresentante"}},
        {"PKGDVCL", "REPRESENTANTEMETACAD", "dvcl_representantemeta", {"codrepresentante", "anoreferencia"}},
        {"PKGDVCL", "SEGMENTOCAD", "dvcl_segmento", {"idsegmento"}},
        {"PKGDVCL", "STATUSPROJETOCAD", "dvcl_statusprojeto", {"codstatusproj"}},
        {"PKGDVCL", "STATUSPROSPECCAOCAD", "dvcl_statusprospeccao", {"codstatus"}},
        {"PKGDVCL", "TERCEIRACAD", "dvcl_terceira", {"codterceira"}},
        {"PKGDVCL", "TPATENDCAD", "dvcl_tpatend", {"idtpatend"}},
        {"PKGDVCL", "TPCONTATOCAD", "dvcl_tpcontato", {"idtpcontato"}},
        {"PKGCTCL", "CADSERVICOMUNICIPIO", "ctcl_servicomunicipio", {}},
        {"PKGCTCL", "CONTRATODIVVERBACAD", "ctcl_contratodivverba", {"idcontratodivverba"}},
        {"PKGCTCL", "EXTRACAD", "ctcl_contratofatextra", {"codcontratofatextra"}},
        {"PKGCTCL", "HIERARQUIACAD", "cct_hierarquia", {"idhierarquia"}},
        {"PKGCTCL", "OUTROSVALORESCAD", "ctcl_outrosvalores", {"codoutros"}},
        {"PKGCTCL", "POSTOCAD", "ctcl_posto", {"idposto"}},
        {"PKGCTCL", "POSTOESCALACAD", "ctcl_postoescala", {"idpostoescala"}},
        {"PKGCTCL", "POSTOINSPETORCAD", "ctcl_postoinspetor", {"idpostoinspetor"}},
        {"PKGCTCL", "SERVICOCAD", "ctcl_servico", {"codservico"}},
        {"PKGCTCL", "SERVICOEMPRESACAD", "ctcl_servicoempresa", {"idservicoempresa"}},
        {"PKGCTCL", "SERVICOLCP116CAD", "ctcl_servicolcp116", {"codlcp116"}},
        {"PKGSFCT", "CADNOTAITEM", "sfct_notaitem", {"codnota", "coditem"}},
        {"PKGSFCT", "MOTIVOCANCELACAD", "sfct_motivocancela", {"codmotivo"}},
        {"PKGSFCT", "RECEBIMENTOTIPOCAD", "sfct_recebimentotipo", {"codtiporeceb"}},
    };
    return LaEscritores;
}

// Members that do more than refuse but write no single row: checked by their own tests below.
// PKGDVCL.CADPROPOSTA writes a sheet with its version and pricing (tests/db/test_PropPlanilhas.cpp);
// the state members of a proposal and the copy of a pricing sheet (tests/db/test_PropAceite.cpp).
const std::set<QString> CaOutrosReais{QStringLiteral("PKGNFSE.BUSCAIDLOTE"), QStringLiteral("PKGPROP.PLANILHAGEOLOCALIZACAO"),
                                      QStringLiteral("PKGDVCL.CADPROPOSTA"), QStringLiteral("PKGDVCL.CADACEITE"),
                                      QStringLiteral("PKGDVCL.CADCANCELA"), QStringLiteral("PKGDVCL.CADDESBLOQUEIA"),
                                      QStringLiteral("PKGDVCL.CADREPROVADA"), QStringLiteral("PKGDVCL.PLANILHAAPROVADA"),
                                      QStringLiteral("PKGDVCL.PROPOSTADUPLICAR"), QStringLiteral("PKGDVCL.PROPOSTAESTORNAAPROVACAO"),
                                      QStringLiteral("PKGPROP.DUPLICAPLANILHA"),
                                      QStringLiteral("PKGSFCT.NOTATROCAEMAIL"), QStringLiteral("PKGCTCL.HIERARQUIAESTRCAD"), QStringLiteral("PKGCTCL.CADCCUSTO"),
                                      QStringLiteral("PKGCTCL.HIERARQUIAESTRCCCAD"),
                                      QStringLiteral("PKGCTCL.HIERARQUIAESTRUSCAD"),
                                      // city ISS: a rate stored by "U" too, a type's rate in a city, the copy
                                      // of an extra (tests/commercial/servicos)
                                      QStringLiteral("PKGCTCL.CADISSPORCIDADESERV"), QStringLiteral("PKGCTCL.DEFINEISS"),
                                      QStringLiteral("PKGCTCL.EXTRADUPLICAR"),
                                      // contracts: numbering, validation and closing rules, reactivation, branches
                                      // (tests/commercial/contratos)
                                      QStringLiteral("PKGCTCL.CONTRATOCAD"), QStringLiteral("PKGCTCL.CONTRATOREATIVAR"),
                                      QStringLiteral("PKGCTCL.CONTRATODIVVERBAFILIAIS"),
                                      // contract sheets' versions (tests/commercial/planilhascontrato)
                                      QStringLiteral("PKGCTCL.APROVAR"), QStringLiteral("PKGCTCL.DUPLICAVERSAO"),
                                      QStringLiteral("PKGCTCL.CRIAPLANILHAREAJUSTE"), QStringLiteral("PKGCTCL.CRIAPLANILHASIMULACAO"),
                                      QStringLiteral("PKGCTCL.TORNAROPERACIONAL"), QStringLiteral("PKGCTCL.CANCELASIMULACAO"),
                                      QStringLiteral("PKGCTCL.PLANILHARETORNARVERSAO"), QStringLiteral("PKGCTCL.COPIACML"),
                                      // a sheet's pricing sheet, model and start follow its versions
                                      QStringLiteral("PKGCTCL.CADPLANILHA"),
                                                                            // work posts: the PAC's posts, day marks, schedule text, inspectors,
                                      // removal (tests/commercial/postos)
                                      QStringLiteral("PKGCTCL.POSTOAUTOMATICO"), QStringLiteral("PKGCTCL.POSTODIAEFOLGA"),
                                      QStringLiteral("PKGCTCL.POSTOHORARIO"), QStringLiteral("PKGCTCL.POSTOMUDAINSPETOR"),
                                      QStringLiteral("PKGCTCL.POSTOREMOVEFUNCIONARIO"),
                                      // a type's account per billing event, stored by event
                                      // (tests/commercial/servicos)
                                      QStringLiteral("PKGCTCL.CADSERVICOCTB"),
                                      // billing references: a month, its extra values and split, their
                                      // states and the sheet's interruption (tests/commercial/referencias)
                                      QStringLiteral("PKGCTCL.REFERENCIACAD"), QStringLiteral("PKGCTCL.CADREFERENCIAOUTROS"),
                                      QStringLiteral("PKGCTCL.CADREFERENCIARATEIO"), QStringLiteral("PKGCTCL.REFERENCIARATEIOCOPIA"),
                                      QStringLiteral("PKGCTCL.LIBERAFATURAMENTO"), QStringLiteral("PKGCTCL.BLOQUEIAFATURAMENTO"),
                                      QStringLiteral("PKGCTCL.REATIVAFATURAMENTO"), QStringLiteral("PKGCTCL.INTERROMPER"),
                                      // quotations of priceless equipment (tests/commercial/precificacao)
                                      QStringLiteral("PKGPROP.EDITACOTACAO"),
                                      // the pricing formulas (tests/db/test_PropFormulas.cpp)
                                      QStringLiteral("PKGPROP.ANALISAFORMULA"), QStringLiteral("PKGPROP.ATUALIZAPLANILHA"),
                                      QStringLiteral("PKGPROP.CELULAVALOR"), QStringLiteral("PKGPROP.GETFERIADOS"),
                                      QStringLiteral("PKGPROP.GETVALORVARIAVEL"),
                                      QStringLiteral("PKGPROP.ORDEMCELULA"), QStringLiteral("PKGPROP.PLANILHAREFAZ"),
                                      QStringLiteral("PKGPROP.RESOLVEFORMULA"), QStringLiteral("PKGPROP.SUBSTITUIFUNCOES"),
                                      QStringLiteral("PKGPROP.VALIDAFORMULA"),
                                      // the copy of a pricing model (tests/db/test_PropModelos.cpp)
                                      QStringLiteral("PKGPROP.MODELODUPLICA"),
                                      // contract billing (tests/billing/faturamento)
                                      QStringLiteral("PKGSFCT.CADNOTA"), QStringLiteral("PKGSFCT.MONTADESCRICAONF"),
                                      QStringLiteral("PKGSFCT_PROCESSA.ATUALIZARREFERENCIA"),
                                      QStringLiteral("PKGSFCT_PROCESSA.CONTROLE_PROXIMONUMERO"),
                                      QStringLiteral("PKGSFCT_PROCESSA.FATURAR"), QStringLiteral("PKGSFCT_PROCESSA.FATURARCOBRANCA"),
                                      QStringLiteral("PKGSFCT_PROCESSA.FATURARCONTRATO"), QStringLiteral("PKGSFCT_PROCESSA.FATURAREXTRA"),
                                      QStringLiteral("PKGSFCT_PROCESSA.REGISTRAMEDICAO"),
                                      // the CNPJ check and merge of prospects (tests/commercial/prospeccao)
                                      QStringLiteral("PKGDVCL.VALIDARCNPJ"), QStringLiteral("PKGDVCL.MESCLARPROSPECCAO"),
                                      // the situations of a technical visit request (tests/commercial/visitatecnica)
                                      QStringLiteral("PKGDVCL.SOLICITACAOCANCELAR"), QStringLiteral("PKGDVCL.SOLICITACAOREALIZAR"),
                                      QStringLiteral("PKGDVCL.SOLICITACAOFINALIZAR"), QStringLiteral("PKGDVCL.SOLICITACAOREINICIAR")};

std::vector<std::span<const TkvMembroPacote>> Pacotes()
{
    return {TPkgctcl::Membros(), TPkgprop::Membros(), TPkgdvcl::Membros(), TPkgsfct::Membros(), TPkgsfct_Processa::Membros(),
            TPkgsfct_Importa::Membros(), TPkgnfse::Membros()};
}

QString Nome(const TkvMembroPacote &pMembro)
{
    return QString::fromLatin1(pMembro.sPacote) + QLatin1Char('.') + QString::fromLatin1(pMembro.sNome);
}

// A value of the argument's type that tells calls (piVez) and arguments (piPosicao) apart.
QVariant Amostra(TkvTipoPacote peTipo, int piPosicao, int piVez)
{
    switch (peTipo) {
    case TkvTipoPacote::Numero: return 100 * piVez + piPosicao;
    case TkvTipoPacote::Data: return QDateTime(QDate(2026, piVez, piPosicao % 28 + 1), QTime(8, 30));
    case TkvTipoPacote::Blob: return QByteArray("\x00\x01", 2) + QByteArray::number(100 * piVez + piPosicao);
    case TkvTipoPacote::Booleano: return piVez % 2 == 1;
    case TkvTipoPacote::Registro: return QVariant();
    default: return QStringLiteral("v%1.%2").arg(piVez).arg(piPosicao);
    }
}

// The value as the test reads it back as text from its column.
QString ComoTexto(const QVariant &pvValor)
{
    if (pvValor.typeId() == QMetaType::QDateTime)
        return pvValor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (pvValor.typeId() == QMetaType::QByteArray)
        return QStringLiteral("\\x") + QString::fromLatin1(pvValor.toByteArray().toHex());
    return pvValor.toString();
}

// Every member that no case writes a row with refuses by name, and the tables of the areas
// are as they were.
TEST_F(TPacotesComerciais, CadaMembroGravaOuRecusa)
{
    const QString LsRetrato = QStringLiteral(
        "SELECT md5(string_agg(x, '|' ORDER BY x)) FROM ("
        " SELECT c.relname || ':' || coalesce((xpath('/row/c/text()', query_to_xml(format('SELECT count(*) AS c FROM gxr.%I',"
        "        c.relname), false, true, '')))[1]::text, '') AS x"
        "   FROM pg_class c WHERE c.relnamespace = 'gxr'::regnamespace AND c.relkind = 'r'"
        "    AND c.relname ~ '^(prop|dvcl|ctcl|sfct|nfse|cct)_') s");
    const QString LsAntes = Valor(LsRetrato);
    std::set<QString> LaEscritores;
    for (const TEscritor &LEscritor : Escritores())
        LaEscritores.insert(QString::fromLatin1(LEscritor.sPacote) + '.' + QString::fromLatin1(LEscritor.sMembro));
    int LiRecusados = 0;
    for (const auto &LaMembros : Pacotes())
        for (const TkvMembroPacote &LMembro : LaMembros) {
            if (LaEscritores.count(Nome(LMembro)) || CaOutrosReais.count(Nome(LMembro)))
                continue;
            QVariantList LaValores;
            for (qsizetype LiI = 0; LiI < qsizetype(LMembro.aArgumentos.size()); ++LiI)
                LaValores.append(Amostra(LMembro.aArgumentos[LiI].eTipo, int(LiI), 1));
            QString LsTexto;
            EXPECT_EQ(CodigoDoErro([&] { TkvChamadaPacote::Executa(Sessao(), LMembro, LaValores); }, &LsTexto), 20201)
                << Nome(LMembro).toStdString();
            EXPECT_EQ(LsTexto, Nome(LMembro) + QStringLiteral(": não implementado")) << Nome(LMembro).toStdString();
            ++LiRecusados;
        }
    // The loop reached the members still waiting for their screens (fewer as bodies arrive).
    EXPECT_GT(LiRecusados, 50);
    EXPECT_EQ(Valor(LsRetrato), LsAntes);
}

// Each writer inserts, updates and deletes its row: every argument lands in its column, the
// key (identity or given), row id and item number come back, and a row that is not there is
// refused.
TEST_F(TPacotesComerciais, EscritoresGravamUmaLinha)
{
    // A visit request's staffing and equipment rows hang under a request: those their sample
    // codes name.
    TPkgdvcl LSolicitacoes(&Sessao());
    for (int LiCodigo : {102, 202, 302, 402}) {
        QVariant LvRowid, LvCodigo = LiCodigo;
        LSolicitacoes.Cadsolicitacao("I", LvRowid, LvCodigo, QDateTime(QDate(2026, 3, 2), QTime(9, 0)), 1, 1, "Ana", "Bruno",
                                     QVariant(), 0, 0, QVariant());
    }
    for (const TEscritor &LEscritor : Escritores()) {
        SCOPED_TRACE(std::string(LEscritor.sPacote) + "." + LEscritor.sMembro);
        std::span<const TkvMembroPacote> LaMembros;
        for (const auto &LaPacote : Pacotes())
            if (QLatin1String(LaPacote[0].sPacote) == QLatin1String(LEscritor.sPacote))
                LaMembros = LaPacote;
        const TkvMembroPacote &LMembro = TkvChamadaPacote::Membro(LaMembros, LEscritor.sMembro);
        const QString LsTabela = QStringLiteral("gxr.") + QString::fromLatin1(LEscritor.sTabela);
        const QStringList LslColunas =
            Valor(QStringLiteral("SELECT string_agg(attname, ',') FROM pg_attribute WHERE attrelid = '%1'::regclass"
                                 " AND attnum > 0 AND NOT attisdropped").arg(LsTabela)).split(',');
        // The column of each argument, as the client's write path finds the field.
        QStringList LslColunaDe;
        int LiAcao = -1, LiRowid = -1;
        for (qsizetype LiI = 0; LiI < qsizetype(LMembro.aArgumentos.size()); ++LiI) {
            const QString LsArgumento = QString::fromLatin1(LMembro.aArgumentos[LiI].sNome);
            QString LsColuna;
            for (const QString &LsCandidato : TkvGravacaoPacote::CamposDoArgumento(LsArgumento))
                if (LsColuna.isEmpty() && LslColunas.contains(LsCandidato.toLower()))
                    LsColuna = LsCandidato.toLower();
            if (TkvGravacaoPacote::ArgumentoAcao(LsArgumento))
                LiAcao = int(LiI);
            else if (LsColuna == QLatin1String("rowid"))
                LiRowid = int(LiI);
            else
                EXPECT_FALSE(LsColuna.isEmpty()) << LsArgumento.toStdString() << " has no column";
            LslColunaDe.append(LsColuna);
        }
        ASSERT_GE(LiAcao, 0);

        auto Chama = [&](const char *psAcao, int piVez, const QVariantList &paAnteriores) {
            QVariantList LaValores;
            for (qsizetype LiI = 0; LiI < qsizetype(LMembro.aArgumentos.size()); ++LiI) {
                const TkvArgumentoPacote &LArgumento = LMembro.aArgumentos[LiI];
                const bool LbChave = LEscritor.slChave.contains(LslColunaDe[LiI]);
                if (LiI == LiAcao)
                    LaValores.append(QString::fromLatin1(psAcao));
                else if (piVez > 1 && (LiI == LiRowid || LbChave || LArgumento.eDirecao != TkvDirecaoPacote::Entrada))
                    LaValores.append(paAnteriores[LiI]);    // the row as the first call gave it back
                else if (LArgumento.eDirecao == TkvDirecaoPacote::EntradaSaida && !LbChave && LiI != LiRowid
                         && LslColunaDe[LiI] != QLatin1String("item"))
                    LaValores.append(Amostra(LArgumento.eTipo, int(LiI), piVez));
                else if (LArgumento.eDirecao == TkvDirecaoPacote::EntradaSaida)
                    LaValores.append(QVariant());          // a new row: no key, row id or item yet
                else
                    LaValores.append(Amostra(LArgumento.eTipo, int(LiI), piVez));
            }
            TkvChamadaPacote::Executa(Sessao(), LMembro, LaValores);
            return LaValores;
        };
        auto Linha = [&](const QVariantList &paValores) {
            QStringList LslCondicao;
            for (qsizetype LiI = 0; LiI < paValores.size(); ++LiI)
                if (LiI == LiRowid || LEscritor.slChave.contains(LslColunaDe[LiI]))
                    LslCondicao.append(QStringLiteral("%1::text = '%2'").arg(LslColunaDe[LiI], paValores[LiI].toString()));
            return QStringLiteral(" FROM %1 WHERE %2").arg(LsTabela, LslCondicao.join(QStringLiteral(" AND ")));
        };
        auto ConfereColunas = [&](const QVariantList &paValores) {
            for (qsizetype LiI = 0; LiI < paValores.size(); ++LiI) {
                if (LiI != LiAcao && !LslColunaDe[LiI].isEmpty()) {
                    const bool LbNumero = LMembro.aArgumentos[LiI].eTipo == TkvTipoPacote::Numero;
                    EXPECT_EQ(Valor(QString::fromLatin1(LbNumero ? "SELECT %1::float8::text" : "SELECT %1::text")
                                        .arg(LslColunaDe[LiI]) + Linha(paValores)),
                              ComoTexto(paValores[LiI]))
                        << LslColunaDe[LiI].toStdString();
                }
            }
        };

        const QVariantList LaInserida = Chama("I", 1, {});
        for (qsizetype LiI = 0; LiI < LaInserida.size(); ++LiI) {
            if (LMembro.aArgumentos[LiI].eDirecao != TkvDirecaoPacote::Entrada) {
                EXPECT_FALSE(LaInserida[LiI].isNull()) << LMembro.aArgumentos[LiI].sNome << " did not come back";
            }
        }
        EXPECT_EQ(Valor("SELECT count(*)::text" + Linha(LaInserida)), "1");
        ConfereColunas(LaInserida);

        const QVariantList LaMudada = Chama("U", 2, LaInserida);
        EXPECT_EQ(Valor("SELECT count(*)::text" + Linha(LaMudada)), "1");
        ConfereColunas(LaMudada);

        Chama("D", 3, LaMudada);
        EXPECT_EQ(Valor("SELECT count(*)::text" + Linha(LaMudada)), "0");
        QString LsTexto;
        EXPECT_EQ(CodigoDoErro([&] { Chama("U", 4, LaMudada); }, &LsTexto), 20201);
        EXPECT_EQ(LsTexto, QStringLiteral("%1.%2: registro não encontrado.").arg(LEscritor.sPacote, LEscritor.sMembro));
        EXPECT_EQ(CodigoDoErro([&] { Chama("X", 4, LaMudada); }, &LsTexto), 20201);
    }
}

// The writers as their screens call them: a model's template travels as bytes and -1 means
// a new model; staffing rows of a visit request are numbered per request.
TEST_F(TPacotesComerciais, ChaveNovaItemPorDonoEModeloComBytes)
{
    TPkgprop P(&Sessao());
    const QByteArray LaModelo("PK\x03\x04\x00\xff modelo", 16);
    QVariant LvModelo = -1;
    P.Modelocad("I", LvModelo, "Limpeza", 1, 1, 1, "Modelo de limpeza", 0, 1, 0, LaModelo);
    ASSERT_GT(LvModelo.toInt(), 0);
    EXPECT_EQ(Valor("SELECT encode(modeloquadro, 'hex') FROM gxr.prop_modelo WHERE codmodelo = " + LvModelo.toString()),
              QString::fromLatin1(LaModelo.toHex()));
    QVariant LvIndicador = 0;
    P.Modeloindiccad("I", LvIndicador, LvModelo, "Custo por posto", 7);
    EXPECT_GT(LvIndicador.toInt(), 0);

    TPkgdvcl D(&Sessao());
    QVariant LvRowid, LvSolicitacao;
    D.Cadsolicitacao("I", LvRowid, LvSolicitacao, QDateTime(QDate(2026, 3, 2), QTime(9, 0)), 1, 1, "Ana", "Bruno", QVariant(),
                     0, 0, QVariant());
    auto Quadro = [&](const QVariant &pvSolicitacao, const char *psFuncao) {
        QVariant LvLinha, LvItem;
        D.Cadsolicitacaoqdr("I", LvLinha, pvSolicitacao, LvItem, 2, psFuncao, "12x36", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            QVariant(), 1850.5, 25, 12, 150, 90);
        EXPECT_FALSE(LvLinha.isNull());
        return LvItem.toInt();
    };
    EXPECT_EQ(Quadro(LvSolicitacao, "Vigilante"), 1);
    EXPECT_EQ(Quadro(LvSolicitacao, "Porteiro"), 2);
    QVariant LvOutraRowid, LvOutra;
    D.Cadsolicitacao("I", LvOutraRowid, LvOutra, QDateTime(QDate(2026, 3, 3), QTime(9, 0)), 1, 1, "Ana", "Bruno", QVariant(), 0, 0,
                     QVariant());
    EXPECT_EQ(Quadro(LvOutra, "Faxineira"), 1);
    QVariant LvLinha, LvItem;
    D.Cadsolicitacaoeqp("I", LvLinha, LvSolicitacao, LvItem, 1, 3, "Rádio", 120);
    EXPECT_EQ(LvItem.toInt(), 1);
}

// A reference's other value comes back as stored (in cents), with its item number; posts are
// numbered per cost centre.
TEST_F(TPacotesComerciais, ValorComoGravadoEItemDoPosto)
{
    // Reference 31, a month of a sheet of contract 1, and two active kinds of value.
    const auto LResultado = FpBanco->Psql(QStringLiteral(
        "INSERT INTO gxr.ctcl_outrosvalores (codoutros, descroutros, conscomportamento, boolativo) VALUES"
        " (2, 'Hora extra', 161, 1), (3, 'Material', 161, 1);"
        "INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao) VALUES (930, 'X', 1, 141);"
        "INSERT INTO gxr.ctcl_planilharef (idplanilharef, codproposta, dtperiodo, conssituacao) VALUES (31, 930, '2026-01-01', 91)"));
    ASSERT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
    TPkgctcl C(&Sessao());
    QVariant LvRowid, LvItem, LvValor = 1234.567;
    C.Cadreferenciaoutros("I", LvRowid, 31, LvItem, 2, LvValor, "Hora extra", 0);
    EXPECT_EQ(LvItem.toInt(), 1);
    EXPECT_EQ(LvValor.toString(), "1234.57");
    QVariant LvRowid2, LvItem2, LvValor2 = 10;
    C.Cadreferenciaoutros("I", LvRowid2, 31, LvItem2, 3, LvValor2, "Material", 1);
    EXPECT_EQ(LvItem2.toInt(), 2);
    auto Posto = [&](int piCentro) {
        QVariant LvPosto, LvItemPosto;
        C.Postocad("I", LvPosto, piCentro, LvItemPosto, 4, 1, QDateTime(QDate(2026, 1, 1), QTime(7, 0)),
                   QDateTime(QDate(2026, 1, 1), QTime(19, 0)), QDateTime(QDate(2026, 1, 1), QTime()), 1, QVariant(), 60, 0,
                   1, "Portaria");
        EXPECT_GT(LvPosto.toInt(), 0);
        return LvItemPosto.toInt();
    };
    EXPECT_EQ(Posto(8), 1);
    EXPECT_EQ(Posto(8), 2);
    EXPECT_EQ(Posto(9), 1);
}

// The hierarchy's nodes number themselves under their parent; a cost centre allocated to a
// node carries its classification, so the users' nodes reach it.
TEST_F(TPacotesComerciais, HierarquiaClassificaOsNos)
{
    TPkgctcl C(&Sessao());
    QVariant LvHierarquia;
    C.Hierarquiacad("I", LvHierarquia, "Operações 2026", QDateTime(QDate(2026, 1, 1), QTime()), QVariant());
    auto No = [&](const QVariant &pvPai, const char *psNome) {
        QVariant LvNo;
        C.Hierarquiaestrcad("I", LvNo, pvPai, LvHierarquia, psNome, 0);
        return LvNo;
    };
    auto Classificacao = [&](const QVariant &pvNo) {
        return Valor("SELECT codclassificacao FROM gxr.cct_hierarquiaestr WHERE idhierarquiaestr = " + pvNo.toString());
    };
    QVariant LvSul = No(QVariant(), "Regional Sul");
    QVariant LvNorte = No(QVariant(), "Regional Norte");
    const QVariant LvCuritiba = No(LvSul, "Curitiba");
    const QVariant LvJoinville = No(LvSul, "Joinville");
    EXPECT_EQ(Classificacao(LvNorte).size(), 2);
    EXPECT_EQ(Classificacao(LvCuritiba), Classificacao(LvSul) + ".01");
    EXPECT_EQ(Classificacao(LvJoinville), Classificacao(LvSul) + ".02");
    EXPECT_EQ(No(LvCuritiba, "Centro").isNull(), false);

    QVariant LvAlocacao;
    C.Hierarquiaestrcccad("I", LvAlocacao, LvJoinville, 4);
    EXPECT_EQ(Valor("SELECT codclassificacao FROM gxr.cct_hierarquiaestrcc WHERE idhierarquiaestrcc = " + LvAlocacao.toString()),
              Classificacao(LvJoinville));
    C.Hierarquiaestrcccad("U", LvAlocacao, LvCuritiba, 4);
    EXPECT_EQ(Valor("SELECT codclassificacao FROM gxr.cct_hierarquiaestrcc WHERE idhierarquiaestrcc = " + LvAlocacao.toString()),
              Classificacao(LvCuritiba));

    C.Hierarquiaestrcad("U", LvSul, QVariant(), LvHierarquia, "Regional Sul e Sudeste", 1);
    EXPECT_EQ(Valor("SELECT deschierarquiaestr || '/' || logar FROM gxr.cct_hierarquiaestr WHERE idhierarquiaestr = " +
                    LvSul.toString()),
              "Regional Sul e Sudeste/1");
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { C.Hierarquiaestrcad("D", LvSul, QVariant(), QVariant(), QVariant(), QVariant()); }, &LsTexto),
              20201);
    EXPECT_EQ(LsTexto, "PKGCTCL.HIERARQUIAESTRCAD: o nó tem outros abaixo dele.");
    EXPECT_EQ(CodigoDoErro([&] { No(999999, "Sem pai"); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "PKGCTCL.HIERARQUIAESTRCAD: nó superior não encontrado.");
    C.Hierarquiaestrcad("D", LvNorte, QVariant(), QVariant(), QVariant(), QVariant());
    EXPECT_EQ(Classificacao(LvNorte), "<none>");
    C.Hierarquiaestrcccad("D", LvAlocacao, QVariant(), QVariant());
    EXPECT_EQ(Valor("SELECT count(*)::text FROM gxr.cct_hierarquiaestrcc WHERE idhierarquiaestrcc = " + LvAlocacao.toString()),
              "0");
}

// After a refused call the wrapper writes on and what came before stays; a rollback keeps
// nothing.
TEST_F(TPacotesComerciais, RecusaNaoDesfazONemImpedeOResto)
{
    TPkgdvcl D(&Sessao());
    auto Prospeccao = [&](const char *psNome) {
        QVariant LvCodigo;
        D.Prospeccaocad("I", LvCodigo, 1, psNome, psNome, "12345678000195", 1, 1, 1, "R", "Direita", "10", QVariant(),
                        "Centro", "01001000", "São Paulo", "SP", QVariant(), 1, 0);
        return LvCodigo;
    };
    Prospeccao("Alfa Serviços");
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { D.Mesclarprospeccao(1, 1); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "Informe duas prospecções diferentes para a união.");
    Prospeccao("Beta Facilities");
    // (The demo's prospects stay out.)
    const QString LsNovas = QStringLiteral(" FROM gxr.dvcl_prospeccao WHERE nomeempresa IN ('Alfa Serviços', 'Beta Facilities')");
    EXPECT_EQ(Valor("SELECT string_agg(nomeempresa, ',' ORDER BY codprospeccao)" + LsNovas), "Alfa Serviços,Beta Facilities");
    Sessao().Rollback();
    EXPECT_EQ(Valor("SELECT count(*)::text" + LsNovas), "0");
}

// The batch of a company's RPS, and "no data found" for one it does not have.
TEST_F(TPacotesComerciais, BuscaIdLoteAchaOuDiz1403)
{
    ASSERT_EQ(FpBanco->Psql("INSERT INTO gxr.sfct_nota (codnota, codempresa, notafiscal) VALUES (70, 3, 1001), (71, 3, 1002);"
                            "INSERT INTO gxr.nfse_lote (codlote, codempresa, constipoenvio) VALUES (40, 3, 0), (41, 4, 0);"
                            "INSERT INTO gxr.nfse_loteitem (codlote, codnota, numrps) VALUES (40, 70, 555), (41, 71, 556);")
                  .iCodigo,
              0);
    TPkgnfse N(&Sessao());
    EXPECT_EQ(N.Buscaidlote(3, 555).toInt(), 40);
    EXPECT_EQ(CodigoDoErro([&] { N.Buscaidlote(3, 556); }), 1403);    // another company's RPS
    EXPECT_EQ(CodigoDoErro([&] { N.Buscaidlote(3, 999); }), 1403);
    EXPECT_EQ(N.Buscaidlote(4, 556).toInt(), 41);
}

// Two changes of one field: a sheet's coordinates and an invoice's e-mail address; a row that
// is not there is refused.
TEST_F(TPacotesComerciais, CoordenadasEEmailDaNota)
{
    TPkgprop P(&Sessao());
    QVariant LvPlanilha;
    P.Cadplanilha("I", LvPlanilha, 50, QVariant(), 3, 1, 2, 1, 10, "100", QVariant(), QVariant(), QVariant(),
                  QDateTime(QDate(2026, 1, 1), QTime()), 20, 30, 50, "Ana", "Limpeza", "Sede", "30 dias", 1, QVariant());
    P.Planilhageolocalizacao(LvPlanilha, -23.5613, -46.6565);
    EXPECT_EQ(Valor("SELECT latitude || ' ' || longitude FROM gxr.prop_planilha WHERE codplanilha = " + LvPlanilha.toString()),
              "-23.5613 -46.6565");
    EXPECT_EQ(CodigoDoErro([&] { P.Planilhageolocalizacao(LvPlanilha.toInt() + 1, 0, 0); }), 20201);

    ASSERT_EQ(FpBanco->Psql("INSERT INTO gxr.sfct_nota (codnota, codempresa) VALUES (60, 3)").iCodigo, 0);
    TPkgsfct S(&Sessao());
    S.Notatrocaemail(60, "financeiro@cliente.com.br");
    EXPECT_EQ(Valor("SELECT emailenvio FROM gxr.sfct_nota WHERE codnota = 60"), "financeiro@cliente.com.br");
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { S.Notatrocaemail(61, "x@y.com"); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "PKGSFCT.NOTATROCAEMAIL: registro não encontrado.");
}

// The names the callers spell: the classes of the billing packages, their record and the
// methods that differ from the capitalising rule.
TEST_F(TPacotesComerciais, NomesDosChamadores)
{
    TPkgsfct_Processa LProcessa(&Sessao());
    TPkgsfct_Importa LImporta(&Sessao());
    EXPECT_EQ(CodigoDoErro([&] { LProcessa.Controle_Proximonumero(3, 1); }), 20201);
    QVariant LvNota = 5, LvNumero = 6;
    Vw_Ctcl_Faturamentopendente_Rowtype LLinha;
    LLinha.Codproposta = 12;
    LLinha.Dtperiodo = QDateTime(QDate(2026, 2, 1), QTime());
    EXPECT_EQ(CodigoDoErro([&] { LProcessa.Faturar(LvNota, LvNumero, QDateTime::currentDateTime(), LLinha); }), 20201);
    EXPECT_TRUE(LvNota.isNull() && LvNumero.isNull());    // OUT arguments stay empty after a failure
    const QVariant LvMensagem = [&] {
        QVariant LvResultado;
        CodigoDoErro([&] {
            LvResultado = LImporta.Importarnota(3, "12345678000195", "Cliente", "R", "Direita", "1", "", "Centro", 3550308,
                                                "São Paulo", "SP", "01001000", "a@b.com", 10, "X1", QDateTime::currentDateTime(),
                                                "07.10", "Limpeza", 1000, 0, 0, 0, 0, 0, 50, 5, 1, 0, 0, 0, 0, "NORMAL",
                                                QDateTime::currentDateTime(), 0, 0);
        });
        return LvResultado;
    }();
    EXPECT_TRUE(LvMensagem.isNull());
}

// The tables are the packages': an ordinary user reads and writes none of them, and the
// master tables' writers refuse him.
TEST_F(TPacotesComerciais, UsuarioComumNaoTocaAsTabelas)
{
    for (const char *LsTabela : {"ctcl_contrato", "ctcl_planilharef", "cct_hierarquia", "prop_planilha", "dvcl_proposta", "dvcl_etiqueta", "sfct_nota", "sfct_notaitem",
                                 "sfct_cobranca", "nfse_lote", "nfse_loteitem", "nfse_loteenvio"}) {
        EXPECT_TRUE(FpBanco->PsqlComo("maria", QStringLiteral("SELECT count(*) FROM gxr.%1").arg(LsTabela)).sErro.contains("42501"))
            << LsTabela;
        EXPECT_TRUE(FpBanco->PsqlComo("maria", QStringLiteral("DELETE FROM gxr.%1").arg(LsTabela)).sErro.contains("42501"))
            << LsTabela;
    }
    const QString LsContagem = QStringLiteral("SELECT (SELECT count(*) FROM gxr.dvcl_etiqueta) + (SELECT count(*) FROM"
                                              " gxr.cct_hierarquiaestr) + (SELECT count(*) FROM gxr.cct_hierarquiaestrcc)");
    const QString LsAntes = FpBanco->Psql(LsContagem).sSaida;
    for (const char *LsChamada : {"CALL pkgdvcl.etiquetacad('I', 1, 'VIP', 1)",
                                  "CALL pkgctcl.hierarquiaestrcad('I', NULL, NULL, 1, 'Sul', 0)",
                                  "CALL pkgctcl.hierarquiaestrcccad('I', NULL, 1, 1)"}) {
        const auto LRecusa = FpBanco->PsqlComo("maria", LsChamada);
        EXPECT_TRUE(LRecusa.sErro.contains("somente a administradores")) << LsChamada << ": " << LRecusa.sErro.toStdString();
    }
    EXPECT_EQ(FpBanco->Psql(LsContagem).sSaida, LsAntes);
}

// A writer declared and never written would return without effect: the load refuses it.
TEST_F(TPacotesComerciais, EscritorSemCorpoNaoCarrega)
{
    const auto LCarga = FpBanco->Psql("CREATE SCHEMA pkgvazio;"
                                      "CREATE PROCEDURE pkgvazio.itemcad(psacao text, INOUT psrowid text, pinome text)"
                                      "  LANGUAGE plpgsql AS $$BEGIN END $$;"
                                      "CALL compat.pacote_protege('pkgvazio');");
    EXPECT_NE(LCarga.iCodigo, 0);
    EXPECT_TRUE(LCarga.sErro.contains("pkgvazio.itemcad(text,text,text): a writer declared without compat.pacote_gravador"))
        << LCarga.sErro.toStdString();
}

// The views show a user the rows of the companies released to him (an invoice by its company,
// a contract and its sheets by its cost centre's); administrators see all. The demo's own
// invoice and contract are left aside.
TEST_F(TPacotesComerciais, ViewsSoDasEmpresasLiberadas)
{
    ASSERT_EQ(FpBanco->Psql("INSERT INTO gxr.sfct_nota (codnota, codempresa) VALUES (80, 1), (81, 2);"
                            "INSERT INTO gxr.cct_ccusto (codccusto, constpccusto, codempresa) VALUES (501, 30, 1), (502, 30, 2);"
                            "INSERT INTO gxr.ctcl_contrato (codcontrato, codccusto) VALUES (90, 501), (91, 502);"
                            "INSERT INTO gxr.ctcl_planilha (codproposta, codcontrato) VALUES (95, 90), (96, 91);")
                  .iCodigo,
              0);
    const struct {
        const char *sPapel;
        const char *sEsperado;
    } LaCasos[] = {{"admin", "80,81|90,91|95,96"}, {"joao", "80|90|95"}, {"maria", "||"}};
    for (const auto &LCaso : LaCasos) {
        const auto LResultado = FpBanco->PsqlComo(
            LCaso.sPapel, "SELECT concat_ws('|', (SELECT coalesce(string_agg(codnota::text, ',' ORDER BY 1), '') FROM gxr.vw_sfct_nota WHERE codnota >= 80),"
                          " (SELECT coalesce(string_agg(codcontrato::text, ',' ORDER BY 1), '') FROM gxr.vw_ctcl_contrato WHERE codcontrato >= 90),"
                          " (SELECT coalesce(string_agg(codproposta::text, ',' ORDER BY 1), '') FROM gxr.vw_ctcl_planilha WHERE codcontrato >= 90))");
        EXPECT_EQ(LResultado.sSaida.toStdString(), LCaso.sEsperado) << LCaso.sPapel << " " << LResultado.sErro.toStdString();
    }
}

}  // namespace
