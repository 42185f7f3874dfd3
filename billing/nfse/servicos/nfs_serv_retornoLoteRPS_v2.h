#pragma once

#include "nfs_tipo_simples.h"

#include <QString>

#include <stdexcept>
#include <vector>

class TkvDocumentoXML;
struct _xmlNode;

// The returned file names another provider than the company selected.
class ENFSArquivoOutraEmpresa : public std::runtime_error {
public:
    explicit ENFSArquivoOutraEmpresa(const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()) {}
};

// One NFS-e the municipality issued for an RPS of the batch.
class TNFSServV2_NFSE {
public:
    qint64 NumeroNFSe() const { return FiNumeroNFSe; }
    const QString &CodigoVerificacao() const { return FsCodigoVerificacao; }
    qint64 NumeroRPS() const { return FiNumeroRPS; }
    const TNFSTipoDate &DataEmissaoRPS() const { return FoDataEmissaoRPS; }
    const TNFSTipoDate &DataEmissaoNFSE() const { return FoDataEmissaoNFSE; }

private:
    friend class TNFSServLoteRPSV2_Retorno;
    qint64 FiNumeroNFSe = 0;
    QString FsCodigoVerificacao;
    qint64 FiNumeroRPS = 0;
    TNFSTipoDate FoDataEmissaoRPS;
    TNFSTipoDate FoDataEmissaoNFSE;
};

// One RPS the municipality refused, with its reason.
class TNFSServV2_NFSEErro {
public:
    qint64 NumeroRPS() const { return FiNumeroRPS; }
    const QString &CodigoErro() const { return FsCodigoErro; }
    const QString &MensagemErro() const { return FsMensagemErro; }

private:
    friend class TNFSServLoteRPSV2_Retorno;
    qint64 FiNumeroRPS = 0;
    QString FsCodigoErro;
    QString FsMensagemErro;
};

// Reads the file a municipal portal returns for a batch uploaded by hand: the NFS-e it
// issued and the RPS it refused, in document order. The file must belong to the company
// whose CNPJ the reader is given.
class TNFSServLoteRPSV2_Retorno {
public:
    explicit TNFSServLoteRPSV2_Retorno(const QString &psCNPJ) : FsCNPJ(psCNPJ) {}

    // Fills both lists from the document, replacing what an earlier call read. Throws
    // ENFSArquivoOutraEmpresa when the provider of the last note is not the selected
    // company (the notes read stay, the errors are not read), EConvertError for a number
    // that is no decimal integer, and the date type's error for a date that does not parse.
    void SetXML(const TkvDocumentoXML &poDocumento);

    const std::vector<TNFSServV2_NFSE> &ListaNota() const { return FaNotas; }
    const std::vector<TNFSServV2_NFSEErro> &ListaErros() const { return FaErros; }

private:
    void LeNotas(const _xmlNode *poListaNfse, QString &psCNPJArquivo);
    void LeErros(const _xmlNode *poRaiz);

    QString FsCNPJ;
    std::vector<TNFSServV2_NFSE> FaNotas;
    std::vector<TNFSServV2_NFSEErro> FaErros;
};
