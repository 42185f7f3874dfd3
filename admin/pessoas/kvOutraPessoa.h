#pragma once

#include <QString>
#include <QVariant>

class TkvOracleSession;

// The person a typed document belongs to, as a new company, customer or prospect takes him:
// the document's digits compared (gxr.glb_lerdadosoutrapessoa; a customer among several
// persons of one document first).
struct TkvOutraPessoa {
    int iCodigo = -1;             // -1: nobody has the document
    QString sNome;
    QString sApelido;
    QVariant vDtNascimento;
    QVariant vConsOptanteSimples;
    int iContatos = 0;            // his contact persons
    bool bCliente = false;        // he is a customer already

    static TkvOutraPessoa Le(TkvOracleSession &pSessao, const QString &psDocumento);
};
