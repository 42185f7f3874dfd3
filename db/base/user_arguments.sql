-- Oracle's USER_ARGUMENTS over pg_catalog: the arguments of the procedures and functions of
-- the package schemas (pkgxxx), names in upper case as Oracle gives them. IN_OUT is IN, OUT
-- or IN/OUT; POSITION counts from 1 in declaration order.
CREATE VIEW compat.user_arguments AS
SELECT upper(n.nspname)::text                         AS package_name,
       upper(p.proname)::text                         AS object_name,
       upper(a.nome)::text                            AS argument_name,
       a.posicao::integer                             AS position,
       CASE a.modo WHEN 'o' THEN 'OUT' WHEN 'b' THEN 'IN/OUT' ELSE 'IN' END::text AS in_out,
       upper(format_type(a.tipo, NULL))::text         AS data_type
  FROM pg_proc p
  JOIN pg_namespace n ON n.oid = p.pronamespace
  CROSS JOIN LATERAL unnest(coalesce(p.proallargtypes, p.proargtypes::oid[]),
                            p.proargnames,
                            coalesce(p.proargmodes, array_fill('i'::"char", ARRAY[array_length(p.proargnames, 1)])))
       WITH ORDINALITY AS a(tipo, nome, modo, posicao)
 WHERE n.nspname LIKE 'pkg%'
   AND p.proargnames IS NOT NULL;
GRANT SELECT ON compat.user_arguments TO gxr_usuario;
