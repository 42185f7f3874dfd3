-- The payable titles' list actions: release and its cancellation (rights 178 and 235),
-- renegotiation, cancelling a manual settlement, and the simple spreadsheet import. Each asks
-- for the titles' module and the title's company (gxr.fin_exigetitulo) besides its own right;
-- none commits: the caller's transaction decides.

-- The cash-book movement that a manual settlement posted, removed when it is cancelled.
ALTER TABLE gxr.fin_titulovencimento ADD COLUMN codmovimentacao numeric(10) REFERENCES gxr.fin_movimentacao;

-- The caller holds the screen access code picodmenu (his grant or his group's; administrators
-- all), else the refusal names it as the menu does.
CREATE FUNCTION gxr.fin_exigeacesso(picodmenu numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vnome text;
BEGIN
  IF gxr.glb_administrador() OR gxr.glb_acessomenu(pkgkova.kvgetuser(), picodmenu, NULL) THEN
    RETURN;
  END IF;
  SELECT m.descrmenu INTO vnome FROM gxr.glb_menu m WHERE m.codmenu = picodmenu;
  PERFORM compat.erro_negocio('Operação permitida somente a quem tem o acesso "'
                              || coalesce(vnome, 'código ' || picodmenu::text) || '".');
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigeacesso(numeric) FROM PUBLIC;

-- A title's situation after its instalments moved: every one settled 12, some 11, none 10.
-- Cancelled, reversed and advances keep theirs.
CREATE FUNCTION gxr.fin_recalculasituacao(picodtitulo numeric) RETURNS void
  LANGUAGE sql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  UPDATE gxr.fin_titulo t
     SET conssituacao = s.nova, dhsituacao = localtimestamp(0)
    FROM (SELECT CASE WHEN count(*) FILTER (WHERE v.conssituacao = 23) = 0 THEN 10
                      WHEN count(*) FILTER (WHERE v.conssituacao <> 23) = 0 THEN 12
                      ELSE 11 END AS nova
            FROM gxr.fin_titulovencimento v WHERE v.codtitulo = picodtitulo) s
   WHERE t.codtitulo = picodtitulo AND t.conssituacao IN (10, 11, 12, 16) AND t.conssituacao <> s.nova $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_recalculasituacao(numeric) FROM PUBLIC;

-- Releases the title for payment (41): its accounting rows with who and when. A
-- renegotiated title goes back to the situation its instalments give.
CREATE OR REPLACE PROCEDURE pkgfin.tituloliberar(picodtitulo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vt gxr.fin_titulo;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  vt := gxr.fin_exigetitulo(picodtitulo);
  PERFORM gxr.fin_exigeacesso(178);
  IF vt.consliberacao NOT IN (42, 43, 44) THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento || ' já está liberado.');
  END IF;
  IF vt.conssituacao IN (13, 14) THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento || ' está cancelado ou estornado e não pode ser liberado.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.fin_titulovalor r WHERE r.codtitulo = picodtitulo) THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento || ' não tem dados contábeis e não pode ser liberado.');
  END IF;
  UPDATE gxr.fin_titulovalor
     SET consliberacao = 41, codusuarioliberou = pkgkova.kvgetuser(), liberadoem = localtimestamp(0)
   WHERE codtitulo = picodtitulo AND consliberacao <> 41;
  UPDATE gxr.fin_titulo SET consliberacao = 41 WHERE codtitulo = picodtitulo;
  PERFORM gxr.fin_recalculasituacao(picodtitulo);
END $$;

-- Takes the release back (42) while no instalment is in a payment lot or settled. The commit
-- flag of the old interface is ignored: the caller commits.
CREATE OR REPLACE PROCEDURE pkgfin.titulodeslibera(picodtitulo numeric, picommit numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vt gxr.fin_titulo;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  vt := gxr.fin_exigetitulo(picodtitulo);
  PERFORM gxr.fin_exigeacesso(235);
  IF vt.consliberacao NOT IN (40, 41) THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento || ' não está liberado.');
  END IF;
  IF EXISTS (SELECT 1 FROM gxr.fin_titulovencimento v
              WHERE v.codtitulo = picodtitulo AND (v.codlote IS NOT NULL OR v.conssituacao <> 20)) THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento
                                || ' tem vencimento em lote de pagamento ou liquidado; a liberação não pode ser cancelada.');
  END IF;
  UPDATE gxr.fin_titulovalor
     SET consliberacao = 42, codusuarioliberou = NULL, liberadoem = NULL
   WHERE codtitulo = picodtitulo;
  UPDATE gxr.fin_titulo SET consliberacao = 42 WHERE codtitulo = picodtitulo;
END $$;

-- Opens the title for changes under renegotiation (situation 16, release 44); releasing it
-- again ends the renegotiation.
CREATE OR REPLACE PROCEDURE pkgfin.titulorenegociar(picodtitulo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vt gxr.fin_titulo;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  vt := gxr.fin_exigetitulo(picodtitulo);
  IF vt.conssituacao NOT IN (10, 11, 16) THEN
    PERFORM compat.erro_negocio('Somente títulos em aberto ou liquidados parcialmente podem ser renegociados.');
  END IF;
  IF EXISTS (SELECT 1 FROM gxr.fin_titulovencimento v
              WHERE v.codtitulo = picodtitulo AND v.conssituacao IN (21, 22)) THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento
                                || ' tem vencimento em lote de pagamento e não pode ser renegociado.');
  END IF;
  UPDATE gxr.fin_titulo SET conssituacao = 16, dhsituacao = localtimestamp(0), consliberacao = 44
   WHERE codtitulo = picodtitulo;
END $$;

-- Undoes the manual settlement of one instalment: back to open (20) without its payment data,
-- its cash-book movement removed (refused once the movement is cleared or reconciled).
CREATE FUNCTION gxr.fin_desfazbaixamanual(pv gxr.fin_titulovencimento) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vmov gxr.fin_movimentacao;
BEGIN
  IF pv.conssituacao <> 23 OR pv.codlote IS NOT NULL THEN
    PERFORM compat.erro_negocio('A parcela ' || pv.parcela || ' não foi liquidada manualmente.');
  END IF;
  IF pv.codmovimentacao IS NOT NULL THEN
    SELECT * INTO vmov FROM gxr.fin_movimentacao m WHERE m.codmovimentacao = pv.codmovimentacao FOR UPDATE;
    IF FOUND AND (vmov.conscompensado = 1 OR vmov.consconciliado <> 64) THEN
      PERFORM compat.erro_negocio('O pagamento da parcela ' || pv.parcela
                                  || ' já foi compensado ou conciliado; a baixa não pode ser cancelada.');
    END IF;
  END IF;
  UPDATE gxr.fin_titulovencimento
     SET conssituacao = 20, dhsituacao = localtimestamp(0), dtpagamento = NULL, codconta = NULL, constipobaixa = NULL,
         documentobaixa = NULL, observacaobaixa = NULL, codmovimentacao = NULL
   WHERE codtitulovencimento = pv.codtitulovencimento;
  DELETE FROM gxr.fin_movimentacao WHERE codmovimentacao = pv.codmovimentacao;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_desfazbaixamanual(gxr.fin_titulovencimento) FROM PUBLIC;

-- Every manually settled instalment of the title.
CREATE OR REPLACE PROCEDURE pkgfin.cancelabaixamanual(picodtitulo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vt gxr.fin_titulo;
  vv gxr.fin_titulovencimento;
  vfeitas integer := 0;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  vt := gxr.fin_exigetitulo(picodtitulo);
  FOR vv IN SELECT * FROM gxr.fin_titulovencimento v
             WHERE v.codtitulo = picodtitulo AND v.conssituacao = 23 AND v.codlote IS NULL
             ORDER BY v.parcela FOR UPDATE
  LOOP
    PERFORM gxr.fin_desfazbaixamanual(vv);
    vfeitas := vfeitas + 1;
  END LOOP;
  IF vfeitas = 0 THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento || ' não tem baixa manual a cancelar.');
  END IF;
  PERFORM gxr.fin_recalculasituacao(picodtitulo);
END $$;

CREATE OR REPLACE PROCEDURE pkgfin.cancelabaixamanualvencto(picodtitulovencimento numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vv gxr.fin_titulovencimento;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  SELECT * INTO vv FROM gxr.fin_titulovencimento v WHERE v.codtitulovencimento = picodtitulovencimento;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Vencimento não encontrado.'); END IF;
  PERFORM gxr.fin_exigetitulo(vv.codtitulo);
  SELECT * INTO vv FROM gxr.fin_titulovencimento v WHERE v.codtitulovencimento = picodtitulovencimento FOR UPDATE;
  PERFORM gxr.fin_desfazbaixamanual(vv);
  PERFORM gxr.fin_recalculasituacao(vv.codtitulo);
END $$;

-- One spreadsheet row: a title (inclusion 54, release 42) of the payee with that CNPJ/CPF, one
-- accounting row (cost centre by its code in the company, ledger account by structure or
-- reduced code, classification by structure) and one instalment. A value not found is
-- refused naming it.
CREATE OR REPLACE PROCEDURE pkgfin.tituloimportasimples(picodempresa numeric, picodfilial numeric, pscnpjcpf text,
    picodtipodocumento numeric, pinumerodocumento numeric, psseriedocumento text,
    pddtemissaodocumento timestamp(0), psnominal text, psobservacao text, picodcc numeric, psestrutura text,
    psclassificacao text, pnvalor numeric, pddtvencimento timestamp(0), pnretencaoinssper numeric,
    pnretencaoinssval numeric, pnretencaoirrfper numeric, pnretencaoirrfval numeric, pnretencaopisper numeric,
    pnretencaopisval numeric, pnretencaocofper numeric, pnretencaocofval numeric, pnretencaocslper numeric,
    pnretencaocslval numeric, pnretencaoissper numeric, pnretencaoissval numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtipo gxr.fin_tipodocumento;
  vpessoa gxr.glb_pessoa;
  vccusto numeric;
  vconta numeric;
  vclassificacao numeric;
  vtitulo numeric;
  verro text;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  IF picodempresa IS NULL THEN PERFORM compat.erro_negocio('Informe a empresa do título.'); END IF;
  PERFORM gxr.glb_exigeempresa(picodempresa);
  SELECT * INTO vtipo FROM gxr.fin_tipodocumento d WHERE d.codtipodocumento = picodtipodocumento AND d.consativo = 1;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Tipo de documento ' || coalesce(picodtipodocumento::text, '(vazio)') || ' não encontrado.');
  END IF;
  SELECT * INTO vpessoa FROM gxr.glb_pessoa p
   WHERE pkgkova.kvonlydigits(p.documento) = pkgkova.kvonlydigits(pscnpjcpf) AND pkgkova.kvonlydigits(pscnpjcpf) <> ''
   ORDER BY p.codpessoa LIMIT 1;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Favorecido com CNPJ/CPF ' || coalesce(pscnpjcpf, '(vazio)') || ' não encontrado.');
  END IF;
  SELECT c.codccusto INTO vccusto FROM gxr.cct_ccusto c WHERE c.codcc = picodcc AND c.codempresa = picodempresa;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Centro de custo com código ' || coalesce(picodcc::text, '(vazio)')
                                || ' não encontrado na empresa ' || picodempresa || '.');
  END IF;
  IF nullif(btrim(psestrutura), '') IS NOT NULL THEN
    SELECT p.codplanoconta INTO vconta FROM gxr.ctb_planoconta p
     WHERE p.estrutura = btrim(psestrutura) OR p.codresumido::text = btrim(psestrutura)
     ORDER BY (p.estrutura = btrim(psestrutura)) DESC LIMIT 1;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('Conta contábil com estrutura ' || psestrutura || ' não encontrada.');
    END IF;
  END IF;
  SELECT c.codclassificacao INTO vclassificacao FROM gxr.fin_classificacao c WHERE c.estrutura = btrim(psclassificacao);
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Classificação financeira com estrutura ' || coalesce(psclassificacao, '(vazia)')
                                || ' não encontrada.');
  END IF;
  IF coalesce(pnvalor, 0) <= 0 OR pnvalor <> round(pnvalor, 2) THEN
    PERFORM compat.erro_negocio('O valor do título deve ser maior que zero, em centavos.');
  END IF;
  IF pddtvencimento IS NULL THEN PERFORM compat.erro_negocio('Informe a data de vencimento.'); END IF;
  IF vtipo.constipodebito IN (120, 122) AND vconta IS NULL THEN
    PERFORM compat.erro_negocio('Informe a conta contábil do título.');
  END IF;
  IF pinumerodocumento IS NOT NULL THEN
    IF pinumerodocumento <> trunc(pinumerodocumento) OR pinumerodocumento < 0 THEN
      PERFORM compat.erro_negocio('Número do documento inválido: ' || pinumerodocumento || '.');
    END IF;
    verro := pkgfin.titulovalidadocumento(NULL, vpessoa.codpessoa, picodtipodocumento, pinumerodocumento);
    IF verro <> '' THEN PERFORM compat.erro_negocio(verro); END IF;
  END IF;
  INSERT INTO gxr.fin_titulo (codempresa, codfilial, codusuario, codtipodocumento, numerodocumento, seriedocumento,
      dtemissaodocumento, codpessoa, nominal, conssituacao, consliberacao, consformainclusao, observacao,
      retencaoinssper, retencaoinssval, retencaoirrfper, retencaoirrfval, retencaopisper, retencaopisval,
      retencaocofper, retencaocofval, retencaocslper, retencaocslval, retencaoissper, retencaoissval)
  VALUES (picodempresa, picodfilial, pkgkova.kvgetuser(), picodtipodocumento, pinumerodocumento::text,
      psseriedocumento, coalesce(pddtemissaodocumento, localtimestamp(0)::date), vpessoa.codpessoa,
      upper(coalesce(nullif(btrim(psnominal), ''), vpessoa.nome)),
      CASE WHEN vtipo.constipodebito = 119 THEN 15 ELSE 10 END, 42, 54, psobservacao,
      pnretencaoinssper, pnretencaoinssval, pnretencaoirrfper, pnretencaoirrfval, pnretencaopisper, pnretencaopisval,
      pnretencaocofper, pnretencaocofval, pnretencaocslper, pnretencaocslval, pnretencaoissper, pnretencaoissval)
  RETURNING codtitulo INTO vtitulo;
  INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codplanoconta, codclassificacao, valor, consliberacao)
  VALUES (vtitulo, vccusto, vconta, vclassificacao, pnvalor, 42);
  INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor)
  VALUES (vtitulo, 1, pddtvencimento, pkgglb.diautilposterior(pddtvencimento, NULL, NULL), pnvalor);
END $$;

INSERT INTO gxr.glb_argumentos (nomepacote, nomefuncao, nomeargumento, nomesalternativos, explicacao) VALUES
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PICODEMPRESA', '#EMPRESA#CODEMPRESA#', 'Código da empresa do título'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PICODFILIAL', '#FILIAL#', 'Código da filial (opcional)'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PSCNPJCPF', '#CNPJ#CPF#CNPJ/CPF#FAVORECIDO#', 'CNPJ ou CPF do favorecido (já cadastrado)'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PICODTIPODOCUMENTO', '#TIPO#TIPODOCUMENTO#', 'Código do tipo de documento'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PINUMERODOCUMENTO', '#NUMERO#NÚMERO#DOCUMENTO#', 'Número do documento (só algarismos)'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PSSERIEDOCUMENTO', '#SERIE#SÉRIE#', 'Série do documento'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PDDTEMISSAODOCUMENTO', '#EMISSAO#EMISSÃO#', 'Data de emissão (dd/mm/aaaa)'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PSNOMINAL', '#NOMINAL#', 'Nominal; em branco: o nome do favorecido'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PSOBSERVACAO', '#OBSERVACAO#OBSERVAÇÃO#', 'Observação do título'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PICODCC', '#CODCC#C.CUSTO#CENTRO DE CUSTO#', 'Código do centro de custo'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PSESTRUTURA', '#CONTA#CONTA CONTÁBIL#CCONTABIL#', 'Conta contábil: estrutura ou código reduzido'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PSCLASSIFICACAO', '#CLASSIFICACAO#CLASSIFICAÇÃO#', 'Estrutura da classificação financeira'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PNVALOR', '#VALOR#', 'Valor do título'),
  ('PKGFIN', 'TITULOIMPORTASIMPLES', 'PDDTVENCIMENTO', '#VENCIMENTO#', 'Data de vencimento (dd/mm/aaaa)');
