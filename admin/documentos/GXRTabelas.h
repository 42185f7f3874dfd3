#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMMemoria.h"

// "Tabelas do Sistema": the schema's tables that take space, with their row count of the
// last statistics and the megabytes of their data, indexes and large objects (the
// dictionary views user_tables, user_segments, user_indexes, user_lobs, user_tab_comments);
// read-only, summed in the footer.
class TdmGXRTabelas : public T_DMMemoria {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXRTabelas(QObject *AOwner = nullptr);

protected:
    void PreencheParametros() override;
    QList<TkvCampoDicionario> CamposPadrao() const override;
};

class TFGXRTabelas : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXRTabelas(QObject *poDono);
};
