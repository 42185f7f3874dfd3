#pragma once

#include "KOVADMTela.h"

#include <QStringList>

#include <memory>

class TFPAGA_Retorno;
class TPkgfin;

// "Retorno do Banco": the return files in the return folder of an account that pays are
// imported into return lots (one transaction per file), their items shown with the
// instalment each one answers for, and a return lot processed by the database, which
// settles, keeps or frees the instalments of the lots sent to the bank.
class TdmPAGA_Retorno : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPAGA_Retorno(QObject *AOwner = nullptr);
    ~TdmPAGA_Retorno() override;

    std::unique_ptr<TPkgfin> oPKG;
    // The return lots the list shows: those imported by the last filter, or the chosen one.
    QStringList FaListaLote;
    // The chosen account's return folder.
    QString FsPathRetorno;

    // The account's folder listed again, its unprocessed lots read again.
    void ListaArquivos();
    // "Processar": the focused item's return lot, after the question.
    void Processar();
    bool PodeProcessar() const;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void LimpaFiltroBase() override;
    void QPesquisaBeforeOpen() override;
    void ExecutaAtualizacao() override;

private:
    TFPAGA_Retorno *Form() const;
    QString TituloTela() const;
    void Importa();
};
