/*
 * Runs the batch query and walks its rows, building and sending one message for each. The current
 * row of dbLote is shared state: Destinatarios() and RegistraEnvio() read it instead of taking
 * arguments, so they are right only while the loop still stands on the post being mailed.
 */
#include "DemoEmailPostos.h"

#include "Pkgdemo.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

TdmDemoEmailPostos::TdmDemoEmailPostos(QObject *AOwner) : T_dmMailBase(AOwner)
{
    setObjectName(QStringLiteral("dmDemoEmailPostos"));
    dbLote->SetSQL(QStringLiteral("SELECT codposto, nome, quantidade, datainicio, servico, valor, email "
                                  "FROM vw_demo_loteposto WHERE codlote = :PCODLOTE ORDER BY codposto"));
    dbLote->DeclareVariable(QStringLiteral("PCODLOTE"));
}

void TdmDemoEmailPostos::ProcessaLote(int piCodLote)
{
    dbLote->SetVariable(QStringLiteral("PCODLOTE"), piCodLote);
    dbLote->Execute();
    // A batch with no rows ends here at once and sends nothing.
    for (; !dbLote->Eof(); dbLote->Next()) {
        NovoEmail(CiCarta);
        TkovaEmailLote &LEmail = *Email();
        LEmail.AddVariavel(QStringLiteral("SERVICO"), dbLote->FieldAsString(QStringLiteral("SERVICO")));
        LEmail.AddVariavel(QStringLiteral("POSTO"), dbLote->FieldAsString(QStringLiteral("NOME")));
        LEmail.NovaMensagem();
        LEmail.Destino = Destinatarios();
        // The subject is expanded after SERVICO and POSTO were added above, since the substitution
        // works from the message's variables.
        LEmail.Assunto = LEmail.substituiVariaveisTexto(LEmail.Assunto);
        // The cells of the post's table line are joined into one variable, which has to be set
        // before IncluiLinha() adds the line.
        LEmail.AddVariavelHtml(QStringLiteral("CELULAS"),
                               mailBase::CelulaTexto(dbLote->Field(QStringLiteral("NOME"))) +
                                   mailBase::CelulaTexto(dbLote->FieldAsString(QStringLiteral("QUANTIDADE")), 0,
                                                         QStringLiteral("center")) +
                                   mailBase::CelulaData(dbLote->Field(QStringLiteral("DATAINICIO"))) +
                                   mailBase::CelulaValor(dbLote->Field(QStringLiteral("VALOR")).toDouble()));
        LEmail.IncluiLinha();
        Enviar();
    }
}

QString TdmDemoEmailPostos::Destinatarios() { return dbLote->FieldAsString(QStringLiteral("EMAIL")); }

void TdmDemoEmailPostos::RegistraEnvio()
{
    // A message that left cannot be called back: its record is committed at once.
    TPkgdemo LPacote(dbLote->Session());
    // The post comes from the current row, the address from the message itself.
    LPacote.Postoenvioregistra(dbLote->Field(QStringLiteral("CODPOSTO")), Email()->Destino);
    dbLote->Session()->Commit();
}
