#pragma once

#include "nfs_serv_intf.h"

#include <QObject>
#include <QString>

#include <memory>

// The one way into the NFS-e library: the municipality in use and its services. Until a
// municipality is set every create returns nothing. The internet login and password reach
// the municipality object only when the municipality is set, and are kept in memory only.
class TKOVA_NFSE : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Usuario_Internet MEMBER FsUsuario_Internet)
    Q_PROPERTY(QString Senha_Internet MEMBER FsSenha_Internet)

public:
    explicit TKOVA_NFSE(QObject *poDono = nullptr) : QObject(poDono) {}

    TNFSMunicipio Municipio() const { return FMunicipio; }
    // A new municipality object from the factory, each time, with the credentials as they
    // are now.
    void SetMunicipio(TNFSMunicipio pValor);

    QString Usuario_Internet() const { return FsUsuario_Internet; }
    QString Senha_Internet() const { return FsSenha_Internet; }
    void setUsuario_Internet(const QString &psValor) { FsUsuario_Internet = psValor; }
    void setSenha_Internet(const QString &psValor) { FsSenha_Internet = psValor; }

    std::shared_ptr<INFSServEnviaLoteRPS> createEnvioLoteRPS();
    std::shared_ptr<INFSServConsultaSituacaoLoteRPS> createConsultaSituacaoLoteRps();
    std::shared_ptr<INFSServConsultaLoteRPS> createConsultaLoteRps();
    std::shared_ptr<INFSServCancelaNFSe> createCancelaNFSe();

    // The municipality object in use; none before SetMunicipio.
    std::shared_ptr<INFSTipoMunicipio> TipoMunicipio() const { return FTipoMunicipio; }

private:
    TNFSMunicipio FMunicipio = nfsMuniSantoAndre;
    QString FsUsuario_Internet;
    QString FsSenha_Internet;
    std::shared_ptr<INFSTipoMunicipio> FTipoMunicipio;
};
