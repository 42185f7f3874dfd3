-- Cost centres and their hierarchy: the constants of the register, the list of cost centres
-- with what the register shows, the nodes of a hierarchy with their level and place, and
-- the cost centres allocated to them.

-- Constants of the cost-centre area: situation (42), kind (43), PIS/COFINS regime (44).
CREATE TABLE gxr.cct_constante (
  codconstante numeric(10)  PRIMARY KEY,
  codgrupo     numeric(10)  NOT NULL,
  descricao    varchar(100) NOT NULL,
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
INSERT INTO gxr.cct_constante (codconstante, codgrupo, descricao) VALUES
  (15, 42, 'ATIVO'), (17, 42, 'INATIVO'),
  (30, 43, 'OPERACIONAL - CLIENTE'), (31, 43, 'OPERACIONAL - INTERNO'), (38, 43, 'ADMINISTRATIVO'),
  (80, 44, 'Não Cumulativo'), (81, 44, 'Cumulativo');
CREATE VIEW gxr.vw_cct_constante AS
  SELECT k.codconstante, k.codgrupo, k.descricao, k.rowid FROM gxr.cct_constante k;

-- The register's list: the name composed from the customer's nickname and the complement,
-- texts of the constants, state and city, the centraliser, the customer's data, the purchase
-- regions and the node that holds the cost centre (its allocation in the newest hierarchy, else
-- the node given on inclusion).
CREATE OR REPLACE VIEW gxr.vw_cct_ccusto WITH (security_barrier) AS
  SELECT c.codccusto, coalesce(c.codcentrocusto, c.codcc::text) AS codcentrocusto,
         coalesce(c.apelido, nullif(concat_ws(' - ', coalesce(p.apelido, p.nome, c.cliente), c.descrccusto), ''))
           AS v_apelido, c.codcc,
         c.descrccusto, c.constpccusto, c.conssituacao, c.codempresa, c.codcliente, c.cliente, c.documentocliente,
         c.dtpedidoreferencia, c.codrota, c.codexterno, c.consregimepiscofins, c.codestadocidade,
         c.codccustocentralizador, coalesce(h.idhierarquiaestr, c.idhierarquiaestr)::numeric(10) AS idhierarquiaestr,
         c.rowid, ks.descricao AS situacao, kt.descricao AS tpccusto, r.descricao AS rota, e.nomerelatorio AS empresa,
         kr.descricao AS v_regimepiscofins, ec.codestado, es.sigla AS cidadeuf, ec.cidade,
         coalesce(cz.apelido, cz.descrccusto) AS nomecccentralizador,
         coalesce(p.nome, c.cliente) AS v_nomecliente, coalesce(p.documento, c.documentocliente) AS v_documentocliente,
         c.dhcadastro,
         (SELECT string_agg(rc.descricao, ', ' ORDER BY rc.descricao) FROM gxr.cpro_regiaocompraccusto l
            JOIN gxr.cpro_regiaocompra rc ON rc.codregiaocompra = l.codregiaocompra
           WHERE l.codccusto = c.codccusto) AS v_regiaocompra,
         g.descricao AS v_grupoeconomico, o.descricao AS v_tipoorigem, c.dtpedidoliberacao, c.dtpedidoentrega,
         h.codclassificacao, h.deschierarquiaestr AS v_alocadohierarquia
    FROM gxr.cct_ccusto c
    LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = c.codcliente
    LEFT JOIN gxr.glb_cliente cl ON cl.codcliente = c.codcliente
    LEFT JOIN gxr.glb_grupoeconomico g ON g.codgrupoeconomico = cl.codgrupoeconomico
    LEFT JOIN gxr.glb_constante o ON o.codconstante = p.constipoorigem
    LEFT JOIN gxr.cct_constante ks ON ks.codconstante = c.conssituacao
    LEFT JOIN gxr.cct_constante kt ON kt.codconstante = c.constpccusto
    LEFT JOIN gxr.cct_constante kr ON kr.codconstante = c.consregimepiscofins
    LEFT JOIN gxr.cpro_rota r ON r.codrota = c.codrota
    LEFT JOIN gxr.glb_empresa e ON e.codempresa = c.codempresa
    LEFT JOIN gxr.glb_estadocidade ec ON ec.codestadocidade = c.codestadocidade
    LEFT JOIN gxr.glb_estado es ON es.codestado = ec.codestado
    LEFT JOIN gxr.cct_ccusto cz ON cz.codccusto = c.codccustocentralizador
    LEFT JOIN LATERAL (SELECT n.idhierarquiaestr, n.codclassificacao, n.deschierarquiaestr FROM gxr.cct_hierarquiaestrcc a
                         JOIN gxr.cct_hierarquiaestr n ON n.idhierarquiaestr = a.idhierarquiaestr
                        WHERE a.idccusto = c.codccusto
                        ORDER BY n.idhierarquia DESC NULLS LAST LIMIT 1) h ON true
   WHERE (SELECT gxr.glb_administrador()) OR gxr.glb_empresaliberada(c.codempresa);

-- The nodes with their parent, hierarchy, level (1 the roots) and place among their siblings.
CREATE OR REPLACE VIEW gxr.vw_cct_hierarquiaestr AS
  SELECT h.idhierarquiaestr, h.codclassificacao, h.deschierarquiaestr, h.rowid, h.idhierarquiaestrpai, h.idhierarquia,
         (length(h.codclassificacao) - length(replace(h.codclassificacao, '.', '')) + 1)::numeric AS idnivel,
         (row_number() OVER (PARTITION BY h.idhierarquia, h.idhierarquiaestrpai ORDER BY h.codclassificacao))::numeric
           AS posicaonivel
    FROM gxr.cct_hierarquiaestr h;

-- The cost centres allocated to the nodes, of the companies released to the user.
CREATE VIEW gxr.vw_cct_hierarquiaestrcc WITH (security_barrier) AS
  SELECT a.idhierarquiaestrcc, a.idhierarquiaestr, a.idccusto, a.codclassificacao, n.idhierarquia,
         c.codcc, c.v_apelido, c.descrccusto, c.v_nomecliente, c.v_documentocliente, c.situacao, c.tpccusto,
         c.empresa, a.rowid
    FROM gxr.cct_hierarquiaestrcc a
    JOIN gxr.cct_hierarquiaestr n ON n.idhierarquiaestr = a.idhierarquiaestr
    JOIN gxr.vw_cct_ccusto c ON c.codccusto = a.idccusto;

GRANT SELECT ON gxr.vw_cct_constante, gxr.vw_cct_hierarquiaestrcc TO gxr_usuario;
