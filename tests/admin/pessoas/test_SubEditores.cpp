// The five sub-editors in a host form, driven offscreen: a new person saved with every list
// in one transaction, a refused row that leaves nothing stored and every row in its list, one
// default after Adicionar, the document types of the owner and their stored suggestions.
#include "PessoaTeste.h"

#include "FORMBaseCadastro.h"
#include "KOVALookupComboBox.h"
#include "gxr_documentos.h"
#include "gxr_endereco.h"
#include "gxr_internet.h"
#include "gxr_observacao.h"
#include "gxr_telefone.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"

#include <QGroupBox>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// What a host edit form does around the sub-editors: a container for each list, and a save
// that writes the person, then each list with the person's code, in one transaction.
class THost {
public:
    // A code of 0 stands for a person not stored yet, whose lists start empty. The session is held
    // by reference and must outlive the host.
    THost(TkvOracleSession &pSessao, int piCodPessoa) : FSessao(pSessao)
    {
        Janela.setObjectName(QStringLiteral("FHostPessoa"));
        Janela.setWindowTitle(QStringLiteral("Incluindo Pessoa..."));
        auto *LpRaiz = new QVBoxLayout(&Janela);
        // The host's own fields come first (an empty address list asks for an address as soon
        // as its grid gets the focus).
        auto *LpNome = new QLineEdit(QStringLiteral("CONSERVADORA ESTRELA LTDA"));
        LpNome->setObjectName(QStringLiteral("edNome"));
        LpRaiz->addWidget(new QLabel(QStringLiteral("Nome:")));
        LpRaiz->addWidget(LpNome);
        // The titles, the containers and the create calls below go by the same index, so a new
        // list has to be added at the same place in each.
        QWidget *LaLocais[5];
        const char *LaTitulos[] = {"Endereços", "Telefones", "Internet", "Observações", "Documentos"};
        for (int LiI = 0; LiI < 5; ++LiI) {
            auto *LpGrupo = new QGroupBox(QString::fromUtf8(LaTitulos[LiI]));
            LaLocais[LiI] = new QWidget;
            (new QVBoxLayout(LpGrupo))->addWidget(LaLocais[LiI]);
            LpRaiz->addWidget(LpGrupo);
        }
        // Each create call returns an object that the host must delete; the last argument makes
        // the list read-only.
        Endereco = TdmGXR_Endereco::CriaEndereco(LaLocais[0], piCodPessoa, false);
        Telefone = TdmGXR_telefone::CriaTelefone(LaLocais[1], piCodPessoa, false);
        Internet = TdmGXR_Internet::CriaInternet(LaLocais[2], piCodPessoa, false);
        Observacao = TdmGXR_Observacao::CriaObservacao(LaLocais[3], piCodPessoa, false);
        // The flags describe a company that is a legal person, which decides the document types
        // offered in TiposDeDocumentoESugestoes.
        Documentos = TdmGXR_Documentos::CriaDocumentos(LaLocais[4], piCodPessoa, true, false, false, false, true, false,
                                                       false);
        Janela.resize(760, 900);
        Janela.show();
        LpNome->setFocus();
    }
    ~THost()
    {
        // The body of the destructor runs before the members are destroyed, so the sub-editors go
        // while Janela and the containers they were created in still exist.
        for (TdmGXR_SubEditorPessoa *LpSub : Todos())
            delete LpSub;
    }
    // This is also the order of saving: the address list is applied first, so an address that is
    // refused stops the save before any other list is written.
    QList<TdmGXR_SubEditorPessoa *> Todos() const { return {Endereco, Telefone, Internet, Observacao, Documentos}; }

    // Whether it was saved; the new person's code.
    bool Grava(QVariant &pvCodigo, QString &psErro)
    {
        try {
            TPkgpessoa LPessoa(&FSessao);
            // Cleared on each attempt: after a failed save it would still hold the code of a
            // person that was rolled back.
            pvCodigo = QVariant();
            // The code goes in null and comes back filled by the insert. The person must be
            // written before the lists, because their rows are stored under this code.
            LPessoa.Cadpessoa(QStringLiteral("I"), pvCodigo, QStringLiteral("CONSERVADORA ESTRELA LTDA"),
                              QStringLiteral("ESTRELA"), QStringLiteral("44.555.666/0001-08"), QVariant(), QVariant(),
                              QVariant(), QVariant(), QVariant());
            for (TdmGXR_SubEditorPessoa *LpSub : Todos())
                LpSub->AplicarMudancas(pvCodigo.toInt());
            // The only commit, made after the last list, so the person and all the rows are stored
            // together or not at all.
            FSessao.Commit();
        } catch (const std::exception &E) {
            // Undoes the person too. ConfirmaMudancas is not reached on this path, so the lists
            // keep their rows pending for another attempt.
            FSessao.Rollback();
            psErro = QString::fromUtf8(E.what());
            return false;
        }
        // Confirmed only after the commit: until then a failure could still undo the rows, and a
        // list that had dropped its pending changes could not send them again.
        for (TdmGXR_SubEditorPessoa *LpSub : Todos())
            LpSub->ConfirmaMudancas();
        return true;
    }

    QWidget Janela;
    TdmGXR_Endereco *Endereco;
    TdmGXR_telefone *Telefone;
    TdmGXR_Internet *Internet;
    TdmGXR_Observacao *Observacao;
    TdmGXR_Documentos *Documentos;

private:
    TkvOracleSession &FSessao;
};

using TSubEditores = TPessoaTeste;

TkvOracleDataSet &Lista(TdmGXR_SubEditorPessoa *poSub) { return *poSub->QPesquisa; }

// Returns one column as texts in the order of the list, so the comparisons also check where a new
// row was placed. Cells are read by row index, with no First or Next on the dataset.
QStringList Coluna(TkvOracleDataSet &pDados, const char *psCampo)
{
    QStringList LslValores;
    const int LiColuna = pDados.FieldByName(QLatin1String(psCampo)).Index();
    for (int LiLinha = 0; LiLinha < pDados.RecordCount(); ++LiLinha)
        LslValores.append(pDados.TextoCelula(LiLinha, LiColuna));
    return LslValores;
}

// Types a phone through the list's own "Incluir" and its edit form.
void IncluiTelefone(THost &pHost, const QString &psDDD, const QString &psNumero)
{
    // The first function works on the edit form once it is open; the second triggers the action
    // that opens it.
    TPessoaTeste::NaJanela<TFGXR_TelefoneCadastro>(
        [&](TFGXR_TelefoneCadastro &F) {
            QTest::keyClicks(F.edDDD, psDDD);
            QTest::keyClicks(F.edTelefone, psNumero);
            TPessoaTeste::Foto(F, "telefone-edicao");
            // Saving may close and destroy the form, and F would then dangle; the guarded pointer
            // becomes null instead.
            const QPointer<TFGXR_TelefoneCadastro> LpForm(&F);
            F.ActionGravar->trigger();
            // A form still visible after the save means the phone was refused; it is cancelled so
            // that it does not stay open for the rest of the test.
            if (LpForm && LpForm->isVisible()) {
                ADD_FAILURE() << "the phone was not saved";
                LpForm->ActionCancelar->trigger();
            }
        },
        [&] { pHost.Telefone->FormLista()->ActionNovo->trigger(); });
}

// Follows a new person from typed rows in the lists to stored rows, with the database checked
// before and after the host's save.
TEST_F(TSubEditores, NovaPessoaGravaTudoNumaTransacao)
{
    THost LHost(Sessao(), 0);
    for (TdmGXR_SubEditorPessoa *LpSub : LHost.Todos())
        ASSERT_EQ(Lista(LpSub).RecordCount(), 0);
    IncluiTelefone(LHost, QStringLiteral("11"), QStringLiteral("3333-4444"));
    IncluiTelefone(LHost, QStringLiteral("11"), QStringLiteral("95555-0000"));
    // The first phone is proposed as the default, the second not (Incluir puts it above).
    EXPECT_EQ(Coluna(Lista(LHost.Telefone), "V_TELEFONE"), (QStringList{"95555-0000", "3333-4444"}));
    EXPECT_EQ(Coluna(Lista(LHost.Telefone), "V_CONSPADRAO"), (QStringList{"0", "1"}));
    // Adicionar takes no street type, so the composed text checked below starts with a space.
    LHost.Endereco->Adicionar(QStringLiteral("AV PAULISTA"), QStringLiteral("1000"), QStringLiteral("CONJ 52"),
                              QStringLiteral("BELA VISTA"), QStringLiteral("SP"), QStringLiteral("SAO PAULO"),
                              QStringLiteral("01310-100"));
    LHost.Internet->Adicionar(QStringLiteral("contato@estrela.com.br"));
    LHost.Observacao->Adicionar(QStringLiteral("Cliente desde 2010."));
    LHost.Documentos->Adicionar(QStringLiteral("123.456.789.110"), 2, QVariant(), QVariant(), QVariant());
    EXPECT_EQ(Coluna(Lista(LHost.Endereco), "V_ENDERECOCOMPLETO"),
              QStringList{" AV PAULISTA, 1000 - CONJ 52 / BELA VISTA\r\nSAO PAULO / SP / 01310-100"});
    Foto(LHost.Janela, "subeditores-host");
    // Nothing reached the database before the host's save.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_pessoatelefone"), "1");

    QVariant LvCodigo;
    QString LsErro;
    ASSERT_TRUE(LHost.Grava(LvCodigo, LsErro)) << LsErro.toStdString();
    const QString LsCod = LvCodigo.toString();
    // Five checks in one text, separated by "|". Rows are saved from the top of the list, where
    // the second phone stands: it gets item 1 without the default (0:1), and the phone typed first
    // gets item 2 with it (1:2).
    EXPECT_EQ(Banco("SELECT concat_ws('|', (SELECT count(*) FROM gxr.glb_pessoaendereco WHERE codpessoa = " + LsCod + "),"
                    " (SELECT string_agg(concat(conspadrao, ':', item), ',' ORDER BY item) FROM gxr.glb_pessoatelefone WHERE codpessoa = " + LsCod + "),"
                    " (SELECT count(*) FROM gxr.glb_pessoainternet WHERE codpessoa = " + LsCod + " AND conspadrao = 1),"
                    " (SELECT count(*) FROM gxr.glb_pessoaobs WHERE codpessoa = " + LsCod + " AND constipoobs = 114),"
                    " (SELECT nrdocumento FROM gxr.glb_pessoadoc WHERE codpessoa = " + LsCod + " AND coddocumento = 2))"),
              "1|0:1,1:2|1|1|123.456.789.110");
    // The city was given as "SAO PAULO" and is stored under its registered name with its code, so
    // the lookup ignores case and accents.
    EXPECT_EQ(Banco("SELECT concat_ws('|', end_cidade, v_codestadocidade, end_cep) FROM gxr.vw_glb_pessoaendereco"
                    " WHERE codpessoa = " + LsCod),
              "São Paulo|3550308|01310-100");
    // The lists hold the rows with their new row ids; nothing is pending.
    for (TdmGXR_SubEditorPessoa *LpSub : LHost.Todos())
        EXPECT_FALSE(Lista(LpSub).UpdatesPending()) << LpSub->objectName().toStdString();
    // The row id given by the database has to reach the list, since later updates and deletes find
    // the row by it.
    EXPECT_EQ(Banco("SELECT rowid FROM gxr.glb_pessoainternet WHERE codpessoa = " + LsCod),
              Coluna(Lista(LHost.Internet), "ROWID").value(0));
}

TEST_F(TSubEditores, LinhaRecusadaNaoGravaNadaEMantemAsListas)
{
    THost LHost(Sessao(), 0);
    LHost.Telefone->Adicionar(QStringLiteral("11"), QStringLiteral("3333-4444"), QString());
    LHost.Internet->Adicionar(QStringLiteral("contato@estrela.com.br"));
    // The person and the other lists are valid; only this city makes the save fail.
    LHost.Endereco->Adicionar(QStringLiteral("RUA X"), QStringLiteral("1"), QString(), QStringLiteral("CENTRO"),
                              QStringLiteral("SP"), QStringLiteral("CIDADE QUE NAO EXISTE"), QStringLiteral("01000-000"));
    // Counted before the attempt, so the comparison does not depend on how many people the test
    // data holds.
    const QString LsAntes = Banco("SELECT count(*) FROM gxr.glb_pessoa");
    QVariant LvCodigo;
    QString LsErro;
    ASSERT_FALSE(LHost.Grava(LvCodigo, LsErro));
    EXPECT_NE(LsErro.indexOf(QStringLiteral("Cidade não encontrada: CIDADE QUE NAO EXISTE / SP.")), -1) << LsErro.toStdString();
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_pessoa"), LsAntes);
    // LvCodigo still holds the code assigned before the rollback, which allows looking for rows
    // left behind under it.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_pessoatelefone WHERE codpessoa = " + LvCodigo.toString()), "0");
    // The casts give the braced list one element type; three different pointer types could not be
    // deduced for the loop.
    for (TdmGXR_SubEditorPessoa *LpSub : {static_cast<TdmGXR_SubEditorPessoa *>(LHost.Endereco),
                                          static_cast<TdmGXR_SubEditorPessoa *>(LHost.Telefone),
                                          static_cast<TdmGXR_SubEditorPessoa *>(LHost.Internet)}) {
        EXPECT_EQ(Lista(LpSub).RecordCount(), 1);
        // The rows must stay marked as pending, not merely visible, or the next save would skip
        // them.
        EXPECT_TRUE(Lista(LpSub).UpdatesPending());
    }
    // The user corrects the city in the list; the next save goes through.
    TkvOracleDataSet &LEnderecos = Lista(LHost.Endereco);
    // Edit has to come before the value is set, and Post ends the edit; the correction is still
    // only in the list until Grava runs.
    LEnderecos.First();
    LEnderecos.Edit();
    LEnderecos.FieldByName(QStringLiteral("END_CIDADE")).SetValue(QStringLiteral("Campinas"));
    LEnderecos.Post();
    // The second attempt inserts the person again under a code of its own and sends the rows kept
    // from the first.
    ASSERT_TRUE(LHost.Grava(LvCodigo, LsErro)) << LsErro.toStdString();
    // The phone was never typed again: it is the row left pending by the failed save.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_pessoatelefone WHERE codpessoa = " + LvCodigo.toString()), "1");
}

TEST_F(TSubEditores, UmPrincipalDepoisDeAdicionar)
{
    // Person 1 has a stored default address and e-mail.
    THost LHost(Sessao(), 1);
    // The starting point matters: the stored address must be the default for the change below to
    // mean anything.
    ASSERT_EQ(Coluna(Lista(LHost.Endereco), "V_CONSPADRAO"), QStringList{"1"});
    LHost.Endereco->Adicionar(QStringLiteral("RUA NOVA"), QStringLiteral("5"), QString(), QStringLiteral("CENTRO"),
                              QStringLiteral("SP"), QStringLiteral("Campinas"), QStringLiteral("13010000"));
    LHost.Internet->Adicionar(QStringLiteral("financeiro@limpezamodelo.com.br"));
    // The added row comes last and takes the default from the stored one. Rows typed through
    // "Incluir" go to the top instead, as the first test shows.
    EXPECT_EQ(Coluna(Lista(LHost.Endereco), "V_CONSPADRAO"), (QStringList{"0", "1"}));
    // "Comercial" is the type of the stored address, "COMERCIAL" the one Adicionar fills in, as it
    // receives no address type.
    EXPECT_EQ(Coluna(Lista(LHost.Endereco), "V_TPENDERECO"), (QStringList{"Comercial", "COMERCIAL"}));
    EXPECT_EQ(Coluna(Lista(LHost.Internet), "V_CONSPADRAO"), (QStringList{"0", "1"}));
    QVariant LvCodigo;
    QString LsErro;
    // Person 1 already exists, so Grava, which would insert a new one, is not used; the lists are
    // applied directly and committed here.
    for (TdmGXR_SubEditorPessoa *LpSub : LHost.Todos())
        LpSub->AplicarMudancas(1);
    Sessao().Commit();
    // Item 1 lost the default in the database as well, not only on screen, and item 2 now has it.
    EXPECT_EQ(Banco("SELECT string_agg(concat(item, ':', conspadrao), ',' ORDER BY item) FROM gxr.glb_pessoaendereco"
                    " WHERE codpessoa = 1"),
              "1:0,2:1");
    // Counts the defaults rather than the rows: the stored e-mail and the new one must not both
    // keep the flag.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_pessoainternet WHERE codpessoa = 1 AND conspadrao = 1"), "1");
}

TEST_F(TSubEditores, ExcluiPeloCacheESomenteLeitura)
{
    {
        // The inner block ends the host, and with it its five sub-editors, before the read-only
        // list is created.
        THost LHost(Sessao(), 1);
        LHost.Observacao->QPesquisa->First();
        LHost.Observacao->QPesquisa->Delete();
        // Deleting only marks the row in the list's cache; the stored observation is still there
        // until AplicarMudancas and the commit.
        EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_pessoaobs WHERE codpessoa = 1"), "1");
        for (TdmGXR_SubEditorPessoa *LpSub : LHost.Todos())
            LpSub->AplicarMudancas(1);
        Sessao().Commit();
        EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_pessoaobs WHERE codpessoa = 1"), "0");
    }
    QWidget LLocal;
    // The last argument, true, opens the list read-only: it still loads the person's phone but
    // does not allow editing.
    TdmGXR_telefone *LpSomenteLeitura = TdmGXR_telefone::CriaTelefone(&LLocal, 1, true);
    EXPECT_FALSE(LpSomenteLeitura->PermiteEdicao());
    EXPECT_EQ(LpSomenteLeitura->QPesquisa->RecordCount(), 1);
    // Changes the person of an existing sub-editor and reloads its rows; person 2 has no phones,
    // so the list must become empty and not keep those of person 1.
    LpSomenteLeitura->AtualizaPessoa(2);
    EXPECT_EQ(LpSomenteLeitura->QPesquisa->RecordCount(), 0);
    // Deleted by hand, as in THost, while LLocal still exists.
    delete LpSomenteLeitura;
}

TEST_F(TSubEditores, TiposDeDocumentoESugestoes)
{
    // A company sees the legal-person types; the council type of a natural person offers its
    // stored suggestions; a suggestion query that writes is refused and changes nothing.
    P.Psql("UPDATE gxr.glb_pessoatipodoc SET boolempresa = 1, booljuridica = 1 WHERE coddocumento = 7;"
           "INSERT INTO gxr.glb_pessoatipodoc (coddocumento, descrdocumento, sqlpreenchimento, boolempresa, booljuridica)"
           " VALUES (8, 'Armadilha', 'WITH d AS (DELETE FROM glb_pessoadoc RETURNING nrdocumento) SELECT nrdocumento FROM d', 1, 1)");
    THost LHost(Sessao(), 1);
    // The checks run inside the edit form, which the second function opens through the list's own
    // action.
    NaJanela<TFGXR_DocumentosCadastro>(
        [&](TFGXR_DocumentosCadastro &F) {
            // The list of types is opened first, so that its dataset is there to be compared.
            F.edCodDocumento->Abrir(kvfaAbrir);
            TkvOracleDataSet *LpTipos = F.edCodDocumento->DataSetPesquisa();
            ASSERT_TRUE(LpTipos && LpTipos->Active());
            // Only types marked for companies and legal persons appear, sorted by description.
            // "Armadilha" and the council type are among them because of the changes made to the
            // table above.
            EXPECT_EQ(Coluna(*LpTipos, "DESCRICAO"),
                      (QStringList{"Armadilha", "CNAE principal", "CNPJ", "Inscrição estadual", "Inscrição municipal",
                                   "Registro em conselho de classe"}));
            // Choosing a type runs its stored query for suggestions and decides which dates are
            // shown: this one has a validity date but no issue date.
            F.edCodDocumento->SetEditValue(7);
            EXPECT_EQ(F.Sugestoes(), (QStringList{"CRA", "CRC", "CREA", "OAB"}));
            EXPECT_TRUE(F.edDtValidade->isVisible());
            EXPECT_FALSE(F.edDtEmissao->isVisible());
            Foto(F, "documento-edicao");
            // The stored query of type 8 deletes documents inside a WITH, so it has to be refused
            // when the type is chosen.
            F.edCodDocumento->SetEditValue(8);
            // The suggestions of type 7 must not remain after the query of type 8 fails.
            EXPECT_TRUE(F.Sugestoes().isEmpty());
            // The failure costs only the suggestions; the chosen type is kept and the form stays
            // usable.
            EXPECT_EQ(F.edCodDocumento->EditValue().toInt(), 8);
            F.ActionCancelar->trigger();
        },
        [&] { LHost.Documentos->FormLista()->ActionNovo->trigger(); });
    ASSERT_FALSE(Roteiro.Mensagens().isEmpty());
    // The user is told about the refusal, and the message carries the database's own "read-only"
    // wording, which shows that the query was stopped there.
    EXPECT_NE(Roteiro.Ultima().sTexto.indexOf(QStringLiteral("read-only")), -1) << Roteiro.Ultima().sTexto.toStdString();
    // The document stored for person 1 is still there, so the delete had no effect.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_pessoadoc WHERE codpessoa = 1"), "1");
}

}  // namespace
