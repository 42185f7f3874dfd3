-- What the main data module and the access control read.

-- Companies of the group: each is a person (its code is the person's code) whose name, short
-- name and document are the person's; city, state and IBGE code come from the person's
-- default address. Written through PKGPESSOA.EMPRESACAD.
CREATE TABLE gxr.glb_empresa (
  codempresa        numeric(10)  PRIMARY KEY REFERENCES gxr.glb_pessoa,
  codmatriz         numeric(10)  NOT NULL,
  codempresagrupo   numeric(10)  REFERENCES gxr.glb_empresagrupo,
  conssituacao      numeric(10)  NOT NULL DEFAULT 51,
  boolmatriz        numeric(1)   NOT NULL DEFAULT 1,
  nomerelatorio     varchar(100),
  complementoccusto varchar(60),
  boolccustonaoaplicavel numeric(1) NOT NULL DEFAULT 0,
  dhcadastro        timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid             text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_glb_empresa AS
  SELECT e.codempresa, e.codmatriz, p.nome, p.apelido, p.documento, p.documento AS documentocompleto,
         ende.v_codestadocidade AS codibgecidade, ende.end_cidade, ende.end_estado, e.codempresagrupo,
         g.descrgrupo AS v_grupo, e.conssituacao,
         CASE e.conssituacao WHEN 51 THEN 'Ativa' WHEN 52 THEN 'Inativa' WHEN 53 THEN 'Em encerramento'
                             WHEN 54 THEN 'Bloqueada' WHEN 55 THEN 'Em formação' END AS situacao,
         e.boolmatriz, e.nomerelatorio, e.complementoccusto, e.boolccustonaoaplicavel, e.dhcadastro,
         p.consoptantesimples, op.descricao AS v_optantesimples,
         (SELECT d.nrdocumento FROM gxr.glb_pessoadoc d WHERE d.codpessoa = e.codempresa AND d.coddocumento = 2
           LIMIT 1) AS incestadual,
         (SELECT d.nrdocumento FROM gxr.glb_pessoadoc d WHERE d.codpessoa = e.codempresa AND d.coddocumento = 3
           LIMIT 1) AS incmunicipal,
         CASE WHEN length(regexp_replace(coalesce(p.documento, ''), '[^0-9]', '', 'g')) = 11 THEN 'Física'
              ELSE 'Jurídica' END AS v_tipopessoa,
         p.nome AS v_nome, p.apelido AS v_apelido, e.codmatriz AS v_codmatriz, e.rowid,
         regexp_replace(coalesce(p.documento, ''), '[^0-9]', '', 'g') AS v_cnpj,
         (SELECT regexp_replace(d.nrdocumento, '[^0-9]', '', 'g') FROM gxr.glb_pessoadoc d
           WHERE d.codpessoa = e.codempresa AND d.coddocumento = 3 LIMIT 1) AS v_inscmunicipal,
         p.consoptantesimples AS v_consoptantesimples
    FROM gxr.glb_empresa e
    JOIN gxr.glb_pessoa p ON p.codpessoa = e.codempresa
    LEFT JOIN gxr.glb_empresagrupo g ON g.codempresagrupo = e.codempresagrupo
    LEFT JOIN gxr.glb_constante op ON op.codconstante = p.consoptantesimples
    LEFT JOIN LATERAL (SELECT a.v_codestadocidade, a.end_cidade, a.end_estado
                         FROM gxr.vw_glb_pessoaendereco a
                        WHERE a.codpessoa = e.codempresa
                        ORDER BY a.v_conspadrao DESC, a.item LIMIT 1) ende ON true;

-- The companies' economic groups: a register shared by every company (the company form's
-- lookup), written through PKGGLB.EMPRESAGRUPOCAD.
CREATE VIEW gxr.vw_glb_empresagrupo AS
  SELECT g.codempresagrupo, g.descrgrupo, g.rowid FROM gxr.glb_empresagrupo g;
GRANT SELECT ON gxr.vw_glb_empresagrupo TO gxr_usuario;
INSERT INTO gxr.glb_dicionario (nometabela, nomecampochave, descricao, booleditavel) VALUES
  ('VW_GLB_EMPRESAGRUPO', 'CODEMPRESAGRUPO', 'Grupos econômicos', 0);

-- The menu grants of the logged-on user and of the groups he belongs to, with the
-- application of the entry and its sequence code.
CREATE VIEW gxr.vw_glb_menuusuarioatual WITH (security_barrier) AS
  SELECT w.codmenu, w.codusuario, w.rowid, m.codsistema, m.sequencia
    FROM gxr.glb_menuusuario w
    JOIN gxr.glb_menu m ON m.codmenu = w.codmenu
   WHERE w.codusuario IN (SELECT z.codusuario FROM gxr.vw_glb_usuarioatual z);

-- Tables the program reads directly (definitions, dictionary, attachments).
GRANT SELECT ON gxr.glb_relatorio, gxr.glb_dicionario, gxr.glb_dicionariocampo, gxr.glb_documento,
                gxr.glb_menu TO gxr_usuario;

-- Stores a report's definition edited in the designer (administrators only).
CREATE FUNCTION gxr.glb_relatoriograva(pcodrelatorio numeric, prelatorio bytea) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigeadministrador();
  UPDATE glb_relatorio SET relatorio = prelatorio WHERE codrelatorio = pcodrelatorio;
  IF NOT FOUND THEN PERFORM erro_negocio('Relatório não encontrado.'); END IF;
END $$;
GRANT EXECUTE ON FUNCTION gxr.glb_relatoriograva(numeric, bytea) TO gxr_usuario;
GRANT SELECT ON gxr.vw_glb_empresa, gxr.vw_glb_menuusuarioatual TO gxr_usuario;
