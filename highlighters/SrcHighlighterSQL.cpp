// The SQL line scanner: the dialects' word lists, the dictionary built from them and the table names, and
// the scanner routines with the dialects' differences in strings, comments and variables.
#include "highlighters/SrcHighlighterSQL.h"

#include <array>
#include <span>

namespace {

using Sql = TSrcSQLHighlighter;

// One token kind with the words that receive it; a dialect is an array of such rows.
// InitializeKeywords feeds the rows to the dictionary in the order written. Some lists are in
// capitals and some in small letters, which makes no difference: hashing and comparing both go by
// character weights, and "select" weighs the same as "SELECT".
struct TWordList {
    std::uint8_t Kind;
    const char* Words; // comma-separated
};

// sqlStandard: 126 words.
constexpr TWordList StandardLists[] = {
    {Sql::tkKey,
     "active,after,all,alter,and,any,as,asc,ascending,at,auto,base_name,before,begin,between,by,cache,cast,"
     "check,column,commit,committed,computed,conditional,constraint,containing,count,create,current,cursor,"
     "database,debug,declare,default,delete,desc,descending,distinct,do,domain,drop,else,end,entry_point,"
     "escape,exception,execute,exists,exit,external,extract,filter,for,foreign,from,full,function,generator,"
     "grant,group,having,if,in,inactive,index,inner,insert,into,is,isolation,join,key,left,level,like,merge,"
     "names,no,not,null,of,on,only,or,order,outer,parameter,password,plan,position,primary,privileges,"
     "procedure,protected,read,retain,returns,revoke,right,rollback,schema,select,set,shadow,shared,snapshot,"
     "some,suspend,table,then,to,transaction,trigger,uncommitted,union,unique,update,user,using,view,wait,"
     "when,where,while,with,work"},
};

// sqlInterbase6: 272 words.
constexpr TWordList Interbase6Lists[] = {
    {Sql::tkDatatype, "BLOB,CHAR,CHARACTER,DATE,DECIMAL,DOUBLE,FLOAT,INTEGER,NUMERIC,SMALLINT,TIME,TIMESTAMP,VARCHAR"},
    {Sql::tkFunction, "AVG,CAST,COUNT,GEN_ID,MAX,MIN,SUM,UPPER"},
    {Sql::tkKey,
     "ACTIVE,ADD,AFTER,ALL,ALTER,AND,ANY,AS,ASC,ASCENDING,AT,AUTO,AUTODDL,BASED,BASENAME,BASE_NAME,BEFORE,"
     "BEGIN,BETWEEN,BLOBEDIT,BUFFER,BY,CACHE,CHARACTER_LENGTH,CHAR_LENGTH,CHECK,CHECK_POINT_LEN,"
     "CHECK_POINT_LENGTH,COLLATE,COLLATION,COLUMN,COMMIT,COMMITED,COMPILETIME,COMPUTED,CLOSE,CONDITIONAL,"
     "CONNECT,CONSTRAINT,CONTAINING,CONTINUE,CREATE,CURRENT,CURRENT_DATE,CURRENT_TIME,CURRENT_TIMESTAMP,"
     "CURSOR,DATABASE,DAY,DB_KEY,DEBUG,DEC,DECLARE,DEFAULT,DELETE,DESC,DESCENDING,DESCRIBE,DESCRIPTOR,"
     "DISCONNECT,DISTINCT,DO,DOMAIN,DROP,ECHO,EDIT,ELSE,END,ENTRY_POINT,ESCAPE,EVENT,EXCEPTION,EXECUTE,EXISTS,"
     "EXIT,EXTERN,EXTERNAL,EXTRACT,FETCH,FILE,FILTER,FOR,FOREIGN,FOUND,FROM,FULL,FUNCTION,GDSCODE,GENERATOR,"
     "GLOBAL,GOTO,GRANT,GROUP,GROUP_COMMIT_WAIT,GROUP_COMMIT_WAIT_TIME,HAVING,HELP,HOUR,IF,IMMEDIATE,IN,"
     "INACTIVE,INDEX,INDICATOR,INIT,INNER,INPUT,INPUT_TYPE,INSERT,INT,INTO,IS,ISOLATION,ISQL,JOIN,KEY,"
     "LC_MESSAGES,LC_TYPE,LEFT,LENGTH,LEV,LEVEL,LIKE,LOGFILE,LOG_BUFFER_SIZE,LOG_BUF_SIZE,LONG,MANUAL,MAXIMUM,"
     "MAXIMUM_SEGMENT,MAX_SEGMENT,MERGE,MESSAGE,MINIMUM,MINUTE,MODULE_NAME,MONTH,NAMES,NATIONAL,NATURAL,NCHAR,"
     "NO,NOAUTO,NOT,NULL,NUM_LOG_BUFFS,NUM_LOG_BUFFERS,OCTET_LENGTH,OF,ON,ONLY,OPEN,OPTION,OR,ORDER,OUTER,"
     "OUTPUT,OUTPUT_TYPE,OVERFLOW,PAGE,PAGELENGTH,PAGES,PAGE_SIZE,PARAMETER,PASSWORD,PLAN,POSITION,POST_EVENT,"
     "PRECISION,PREPARE,PROCEDURE,PROTECTED,PRIMARY,PRIVILEGES,PUBLIC,QUIT,RAW_PARTITIONS,READ,REAL,"
     "RECORD_VERSION,REFERENCES,RELEASE,RESERV,RESERVING,RETAIN,RETURN,RETURNING_VALUES,RETURNS,REVOKE,RIGHT,"
     "ROLLBACK,RUNTIME,SCHEMA,SECOND,SEGMENT,SELECT,SET,SHADOW,SHARED,SHELL,SHOW,SINGULAR,SIZE,SNAPSHOT,SOME,"
     "SORT,SQL,SQLCODE,SQLERROR,SQLWARNING,STABILITY,STARTING,STARTS,STATEMENT,STATIC,STATISTICS,SUB_TYPE,"
     "SUSPEND,TABLE,TERMINATOR,THEN,TO,TRANSACTION,TRANSLATE,TRANSLATION,TRIGGER,TRIM,TYPE,UNCOMMITTED,UNION,"
     "UNIQUE,UPDATE,USER,USING,VALUE,VALUES,VARIABLE,VARYING,VERSION,VIEW,WAIT,WEEKDAY,WHEN,WHENEVER,WHERE,"
     "WHILE,WITH,WORK,WRITE,YEAR,YEARDAY"},
};

// sqlMSSQL7: 360 words.
constexpr TWordList MSSQL7Lists[] = {
    {Sql::tkKey,
     "ABSOLUTE,ADD,ALL,ALTER,ANY,AS,ASC,AUTHORIZATION,AVG,BACKUP,BEGIN,BETWEEN,BREAK,BROWSE,BULK,BY,CASCADE,"
     "CHECK,CHECKPOINT,CLOSE,CLUSTERED,COLUMN,COMMIT,COMMITTED,COMPUTE,CONFIRM,CONSTRAINT,CONTAINS,"
     "CONTAINSTABLE,CONTINUE,CONTROLROW,COUNT,CREATE,CROSS,CURRENT,CURRENT_DATE,CURRENT_TIME,CURSOR,DATABASE,"
     "DBCC,DEALLOCATE,DECLARE,DEFAULT,DELETE,DENY,DESC,DISK,DISTINCT,DISTRIBUTED,DOUBLE,DROP,DUMMY,DUMP,ELSE,"
     "END,ERRLVL,ERROREXIT,ESCAPE,EXCEPT,EXEC,EXECUTE,EXISTS,EXIT,FETCH,FILE,FILLFACTOR,FIRST,FLOPPY,FOR,"
     "FOREIGN,FREETEXT,FREETEXTTABLE,FROM,FULL,GLOBAL,GOTO,GRANT,GROUP,HAVING,HOLDLOCK,IDENTITY,IDENTITYCOL,"
     "IDENTITY_INSERT,IF,IN,INDEX,INNER,INSERT,INTERSECT,INTO,IS,ISOLATION,JOIN,KEY,KILL,LAST,LEFT,LEVEL,LIKE,"
     "LINENO,LOAD,MAX,MIN,MIRROREXIT,NATIONAL,NEXT,NOCHECK,NONCLUSTERED,NOT,NULL,OF,OFF,OFFSETS,ON,ONCE,ONLY,"
     "OPEN,OPENDATASOURCE,OPENQUERY,OPENROWSET,OPTION,OR,ORDER,OUTER,OVER,PERCENT,PERM,PERMANENT,PIPE,PLAN,"
     "PRECISION,PREPARE,PRIMARY,PRINT,PRIOR,PRIVILEGES,PROC,PROCEDURE,PROCESSEXIT,PUBLIC,RAISERROR,READ,"
     "READTEXT,RECONFIGURE,REFERENCES,RELATIVE,REPEATABLE,REPLICATION,RESTORE,RESTRICT,RETURN,REVOKE,RIGHT,"
     "ROLLBACK,ROWCOUNT,ROWGUIDCOL,RULE,SAVE,SCHEMA,SELECT,SERIALIZABLE,SET,SETUSER,SHUTDOWN,SOME,STATISTICS,"
     "SUM,TABLE,TAPE,TEMP,TEMPORARY,TEXTSIZE,THEN,TO,TOP,TRAN,TRANSACTION,TRIGGER,TRUNCATE,TSEQUAL,"
     "UNCOMMITTED,UNION,UNIQUE,UPDATE,UPDATETEXT,USE,USER,VALUES,VARYING,VIEW,WAITFOR,WHEN,WHERE,WHILE,WITH,"
     "WORK,WRITETEXT"},
    {Sql::tkDatatype,
     "BINARY,BIT,CHAR,DATETIME,DECIMAL,FLOAT,IMAGE,INT,MONEY,NCHAR,NTEXT,NUMERIC,NVARCHAR,REAL,SMALLDATETIME,"
     "SMALLINT,SMALLMONEY,SYSNAME,TEXT,TIMESTAMP,TINYINT,UNIQUEIDENTIFIER,VARBINARY,VARCHAR"},
    {Sql::tkFunction,
     "@@CONNECTIONS,@@CPU_BUSY,@@CURSOR_ROWS,@@DATEFIRST,@@DBTS,@@ERROR,@@FETCH_STATUS,@@IDENTITY,@@IDLE,"
     "@@IO_BUSY,@@LANGID,@@LANGUAGE,@@LOCK_TIMEOUT,@@MAX_CONNECTIONS,@@MAX_PRECISION,@@NESTLEVEL,@@OPTIONS,"
     "@@PACKET_ERRORS,@@PACK_RECEIVED,@@PACK_SENT,@@PROCID,@@REMSERVER,@@ROWCOUNT,@@SERVERNAME,@@SERVICENAME,"
     "@@SPID,@@TEXTSIZE,@@TIMETICKS,@@TOTAL_ERRORS,@@TOTAL_READ,@@TOTAL_WRITE,@@TRANCOUNT,@@VERSION,ABS,ACOS,"
     "AND,APP_NAME,ASCII,ASIN,ATAN,ATN2,CASE,CAST,CEILING,CHARINDEX,COALESCE,COLUMNPROPERTY,COL_LENGTH,"
     "COL_NAME,CONVERT,COS,COT,CURRENT_TIMESTAMP,CURRENT_USER,CURSOR_STATUS,DATABASEPROPERTY,DATALENGTH,"
     "DATEADD,DATEDIFF,DATENAME,DATEPART,DAY,DB_ID,DB_NAME,DEGREES,DIFFERENCE,EXP,FILEGROUPPROPERTY,"
     "FILEGROUP_ID,FILEGROUP_NAME,FILEPROPERTY,FILE_ID,FILE_NAME,FLOOR,FORMATMESSAGE,FULLTEXTCATALOGPROPERTY,"
     "FULLTEXTSERVICEPROPERTY,GETANSINULL,GETDATE,HOST_ID,HOST_NAME,IDENT_INCR,IDENT_SEED,INDEXPROPERTY,"
     "INDEX_COL,ISDATE,ISNULL,ISNUMERIC,IS_MEMBER,IS_SRVROLEMEMBER,LEN,LOG,LOG10,LOWER,LTRIM,MONTH,NEWID,"
     "NULLIF,OBJECTPROPERTY,OBJECT_ID,OBJECT_NAME,PARSENAME,PATINDEX,PERMISSIONS,PI,POWER,QUOTENAME,RADIANS,"
     "RAND,REPLACE,REPLICATE,REVERSE,ROUND,RTRIM,SESSION_USER,SIGN,SIN,SOUNDEX,SPACE,SQRT,SQUARE,STATS_DATE,"
     "STR,STUFF,SUBSTRING,SUSER_ID,SUSER_NAME,SUSER_SID,SUSER_SNAME,SYSTEM_USER,TAN,TEXTPTR,TEXTVALID,"
     "TYPEPROPERTY,UNICODE,UPPER,USER_ID,USER_NAME,YEAR"},
};

// sqlMySQL: 331 words.
constexpr TWordList MySQLLists[] = {
    {Sql::tkKey,
     "ACTION,AFTER,AGGREGATE,ALL,ALTER,AS,ASC,AUTO_INCREMENT,AVG_ROW_LENGTH,BETWEEN,BINARY,BIT,BOOL,BOTH,BY,"
     "CASCADE,CHANGE,CHARACTER,CHECK,CHECKSUM,COLUMN,COLUMNS,COMMENT,CONSTRAINT,CREATE,CROSS,DATA,DATABASES,"
     "DEC,DEFAULT,DELAYED,DELAY_KEY_WRITE,DELETE,DESC,DESCRIBE,DISTINCT,DISTINCTROW,DROP,ELSE,ENCLOSED,END,"
     "ESCAPE,ESCAPED,EXISTS,EXPLAIN,FIELDS,FIRST,FLOAT4,FLOAT8,FLUSH,FOR,FOREIGN,FROM,FULL,FUNCTION,GLOBAL,"
     "GRANT,GRANTS,GROUP,HAVING,HEAP,HIGH_PRIORITY,HOSTS,IDENTIFIED,IGNORE,INFILE,INNER,INT1,INT2,INT3,INT4,"
     "INT8,INTO,IS,ISAM,JOIN,KEY,KEYS,KILL,LEADING,LIKE,LIMIT,LINES,LOAD,LOCAL,LOGS,LONG,LOW_PRIORITY,MATCH,"
     "MAX_ROWS,MIDDLEINT,MIN_ROWS,MODIFY,MYISAM,NATURAL,NO,NOT,OPTIMIZE,OPTION,OPTIONALLY,ORDER,OUTER,OUTFILE,"
     "PACK_KEYS,PARTIAL,PRIMARY,PRIVILEGES,PROCEDURE,PROCESS,PROCESSLIST,READ,REFERENCES,REGEXP,RELOAD,RENAME,"
     "RESTRICT,RETURNS,REVOKE,RLIKE,ROW,ROWS,SELECT,SHOW,SHUTDOWN,SONAME,SQL_BIG_RESULT,SQL_BIG_SELECTS,"
     "SQL_BIG_TABLES,SQL_LOG_OFF,SQL_LOG_UPDATE,SQL_LOW_PRIORITY_UPDATES,SQL_SELECT_LIMIT,SQL_SMALL_RESULT,"
     "SQL_WARNINGS,STARTING,STATUS,STRAIGHT_JOIN,TABLE,TABLES,TEMPORARY,TERMINATED,THEN,TO,TRAILING,TYPE,"
     "UNIQUE,UNLOCK,UNSIGNED,UPDATE,USAGE,USE,USING,VALUES,VARBINARY,VARCHAR,VARIABLES,VARYING,WHERE,WITH,"
     "WRITE,ZEROFILL"},
    {Sql::tkDatatype,
     "TINYINT,SMALLINT,MEDIUMINT,INT,INTEGER,BIGINT,FLOAT,DOUBLE,REAL,DECIMAL,NUMERIC,DATE,DATETIME,TIMESTAMP,"
     "TIME,YEAR,CHAR,NATIONAL,TINYBLOB,TINYTEXT,TEXT,MEDIUMBLOB,MEDIUMTEXT,LONGBLOB,LONGTEXT,ENUM,SET"},
    {Sql::tkFunction,
     "ABS,ACOS,ACSII,ADDDATE,ASIN,ATAN,ATAN2,AVG,BENCHMARK,BIN,BIT_AND,BIT_COUNT,BIT_OR,CASE,CEILING,"
     "CHARACTOR_LENGTH,CHAR_LENGTH,COALESCE,CONCAT,CONV,COS,COT,COUNT,CURDATE,CURRENT_DATE,CURRENT_TIME,"
     "CURRENT_TIMESTAMP,CURTIME,DATABASE,DATE_ADD,DATE_FORMAT,DATE_SUB,DAY,DAYNAME,DAYOFMONTH,DAYOFWEEK,"
     "DAYOFYEAR,DAY_HOUR,DAY_MINUTE,DAY_SECOND,DECODE,DEGREES,ELT,ENCODE,ENCRYPT,EXP,EXPORT_SET,FIELD,"
     "FIND_IN_SET,FLOOR,FORMAT,FROM_DAYS,FROM_UNIXTIME,GET_LOCK,GREATEST,HEX,HOUR,HOUR_MINUTE,HOUR_SECOND,IF,"
     "IFNULL,IN,INSERT,INSTR,INTERVAL,ISNULL,LAST_INSERT_ID,LCASE,LEAST,LEFT,LENGTH,LOAD_FILE,LOCATE,LOG,"
     "LOG10,LOWER,LPAD,LTRIM,MAKE_SET,MAX,MD5,MID,MIN,MINUTE,MINUTE_SECOND,MOD,MONTH,MONTHNAME,NOW,OCT,"
     "OCTET_LENGTH,ORD,PASSWORD,PERIOD_ADD,PERIOD_DIFF,PI,POSITION,POW,POWER,QUARTER,RADIANS,RAND,"
     "RELEASE_LOCK,REPEAT,REPLACE,REVERSE,RIGHT,ROUND,RPAD,RTRIM,SECOND,SEC_TO_TIME,SESSION_USER,SIGN,SIN,"
     "SOUNDEX,SPACE,SQRT,STD,STDDEV,STRCMP,SUBDATE,SUBSTRING,SUBSTRING_INDEX,SUM,SYSDATE,SYSTEM_USER,TAN,"
     "TIME_FORMAT,TIME_TO_SEC,TO_DAYS,TRIM,TRUNCATE,UCASE,UNIX_TIMESTAMP,UPPER,USER,VERSION,WEEK,WEEKDAY,WHEN,"
     "YEARWEEK,YEAR_MONTH"},
};

// sqlOracle: 886 words.
constexpr TWordList OracleLists[] = {
    {Sql::tkKey,
     "ACCESS,ACCOUNT,ACTIVATE,ADD,ADMIN,ADVISE,ALL,ALLOCATE,ALTER,ANALYZE,ANCILLARY,AND,ANY,ARCHIVELOG,AS,ASC,"
     "ASSOCIATE,ATTRIBUTES,AUDIT,AUTHENTICATED,AUTHID,AUTOALLOCATE,AUTOEXTEND,AUTOMATIC,BACKUP,BECOME,BEFORE,"
     "BEHALF,BETWEEN,BINDING,BLOCK,BUFFER_POOL,BY,CACHE,CANCEL,CASCADE,CAST,CATEGORY,CHAINED,CHANGE,CHARACTER,"
     "CHECK,CHECKPOINT,CHILD,CHUNK,CLASS,CLONE,CLUSTER,COALESCE,COBOL,COLUMN,COLUMNS,COMMENT,COMPATIBILITY,"
     "COMPILE,COMPLETE,COMPOSITE_LIMIT,COMPRESS,COMPUTE,CONNECT,CONNECT_TIME,CONSTRAINT,CONSTRAINTS,CONTENTS,"
     "CONTEXT,CONTINUE,CONTROL,CONTROLFILE,COST,CPU_PER_CALL,CPU_PER_SESSION,CREATE,CURRENT,CURRENT_USER,"
     "CYCLE,DANGLING,DATAFILE,DEALLOCATE,DEBUG,DEFAULT,DEFERRED,DEFINER,DELETE,DEMAND,DETERMINES,DICTIONARY,"
     "DIMENSION,DIRECTORY,DISABLE,DISASSOCIATE,DISMOUNT,DISTINCT,DISTRIBUTED,DML,DROP,ELSE,ENABLE,ESCAPE,"
     "ESTIMATE,EVENTS,EXCEPT,EXCEPTIONS,EXCHANGE,EXCLUDING,EXCLUSIVE,EXISTS,EXPIRE,EXPLAIN,EXTENT,EXTERNALLY,"
     "FAILED_LOGIN_ATTEMPTS,FAST,FILE,FLUSH,FOR,FORCE,FOREIGN,FORTRAN,FREELIST,FREELISTS,FROM,FUNCTIONS,"
     "GENERATED,GLOBAL,GLOBAL_NAME,GLOBALLY,GO,GRANT,GROUP,GROUPS,HASH,HAVING,HEAP,HIERARCHY,IDENTIFIED,"
     "IDLE_TIME,IMMEDIATE,IN,INCLUDING,INCREMENT,INDEX,INDEXTYPE,INDEXTYPES,INFILE,INITIAL,INITIALLY,INITRANS,"
     "INSERT,INSTANCE,INT,INTERSECT,INTO,INVALIDATE,IS,JAVA,JOIN,KEEP,KEY,KILL,LAYERLISTS,LEVEL,LIBRARY,LIKE,"
     "LIMIT,LINK,LIST,LOB,LOCAL,LOCATOR,LOCK,LOGFILE,LOGGING,LOGICAL_READS_PER_CALL,LOGICAL_READS_PER_SESSION,"
     "MANAGE,MANAGED,MANUAL,MAP,MASTER,MATERIALIZED,MAXDATAFILES,MAXEXTENTS,MAXINSTANCES,MAXLOGFILES,"
     "MAXLOGHISTORY,MAXLOGMEMBERS,MAXSIZE,MAXTRANS,MAXVALUE,MEMBER,MINEXTENTS,MINIMIZE,MINIMUM,MINUS,MINVALUE,"
     "MODE,MODIFY,MODULE,MOUNT,MOVE,MOVEMENT,MULTISET,NAMED,NATIONAL,NESTED,NEVER,NEXT,NO,NOARCHIVELOG,"
     "NOAUDIT,NOCACHE,NOCOMPRESS,NOCYCLE,NOFORCE,NOLOGGING,NOMAXVALUE,NOMINIMIZE,NOMINVALUE,NONE,NOORDER,"
     "NORELY,NORESETLOGS,NOREVERSE,NORMAL,NOSORT,NOT,NOTHING,NOVALIDATE,NOWAIT,NULL,OF,OFFLINE,OID,ON,ONLINE,"
     "ONLY,OPERATOR,OPTIMAL,OPTION,OR,ORDER,OUTLINE,OVERFLOW,OWN,PACKAGES,PARALLEL,PARAMETERS,PARTITIONS,"
     "PASSWORD,PASSWORD_GRACE_TIME,PASSWORD_LIFE_TIME,PASSWORD_LOCK_TIME,PASSWORD_REUSE_MAX,"
     "PASSWORD_REUSE_TIME,PASSWORD_VERIFY_FUNCTION,PCTFREE,PCTINCREASE,PCTTHRESHOLD,PCTUSED,PCTVERSION,"
     "PERCENT,PERMANENT,PLAN,PLI,POST_TRANSACTION,PREBUILD,PRECISION,PRIMARY,PRIOR,PRIVATE_SGA,PRIVILEGES,"
     "PROFILE,PUBLIC,QUERY,QUOTA,READ,REBUILD,RECORDS_PER_BLOCK,RECOVER,RECOVERABLE,RECOVERY,RECYCLE,REDUCED,"
     "REFERENCES,REFRESH,RELY,RENAME,RESET,RESETLOGS,RESIZE,RESOLVE,RESOLVER,RESOURCE,RESTRICT,RESTRICTED,"
     "RESUME,REUSE,REVOKE,REWRITE,ROLE,ROLES,ROW,ROWLABEL,ROWNUM,ROWS,SAMPLE,SCN,SCOPE,SECTION,SEGMENT,SELECT,"
     "SELECTIVITY,SEQUENCE,SESSION,SESSIONS_PER_USER,SHARE,SHARED,SHARED_POOL,SHRINK,SIZE,SNAPSHOT,SOME,SORT,"
     "SOURCE,SPECIFICATION,SPECIFIED,SPLIT,STANDBY,START,START_DATE,STATISTICS,STOP,STORAGE,STRUCTURE,"
     "SUBPARTITION,SUBPARTITIONS,SUCCESSFUL,SUSPEND,SWITCH,SYNONYM,SYSTEM,TABLE,TABLESPACE,TEMPFILE,TEMPORARY,"
     "THE,THEN,THREAD,THROUGH,TIME,TIMEOUT,TO,TRACING,TRANSACTION,TRIGGER,TRUNCATE,TYPES,UNARCHIVED,UNDER,"
     "UNIFORM,UNION,UNIQUE,UNLIMITED,UNLOCK,UNRECOVERABLE,UNTIL,UNUSABLE,UNUSED,UPDATE,VALIDATE,VALIDATION,"
     "VALUES,VARGRAPHIC,VARRAY,VIEW,WHERE,WITH,WITHOUT"},
    {Sql::tkDatatype,
     "BFILE,BINARY_INTEGER,BLOB,BOOLEAN,CHAR,CLOB,DATE,DEC,DECIMAL,DOUBLE,FLOAT,INTEGER,LONG,MLSLABEL,NATURAL,"
     "NATURALN,NCHAR,NCLOB,NUMBER,NUMERIC,NVARCHAR2,PLS_INTEGER,POSITIVE,POSITIVEN,RAW,REAL,ROWID,SMALLINT,"
     "UROWID,VARCHAR,VARCHAR2"},
    {Sql::tkException,
     "ACCESS_INTO_NULL,COLLECTION_IS_NULL,CURSOR_ALREADY_OPEN,DUP_VAL_ON_INDEX,INVALID_CURSOR,INVALID_NUMBER,"
     "LOGIN_DENIED,NO_DATA_FOUND,NOT_LOGGED_ON,OTHERS,PROGRAM_ERROR,ROWTYPE_MISMATCH,STORAGE_ERROR,"
     "SUBSCRIPT_BEYOND_COUNT,SUBSCRIPT_OUTSIDE_LIMIT,SYS_INVALID_ROWID,TIMEOUT_ON_RESOURCE,TOO_MANY_ROWS,"
     "VALUE_ERROR,ZERO_DIVIDE"},
    {Sql::tkFunction,
     "ABS,ACOS,ADD_MONTHS,AGGREGATE,ANALYTIC,ASCII,ASIN,ATAN,ATAN2,AVERAGE,AVG,BFILENAME,CEIL,CHARTOROWID,CHR,"
     "CONCAT,CONVERSION,CONVERT,CORR,COS,COSH,COUNT,COVAR_POP,COVAR_SAMP,CUBE,CUME_DIST,DECODE,DENSE_RANK,"
     "DEREF,DUMP,EMPTY_BLOB,EMPTY_CLOB,EXP,EXTEND,FIRST,FIRST_VALUE,FLOOR,GLB,GREATEST,GREATEST_LB,GROUPING,"
     "HEXTORAW,INITCAP,INSTR,INSTRB,LAG,LAST,LAST_DAY,LAST_VALUE,LEAD,LEAST,LEAST_LB,LENGTH,LENGTHB,LINEAR,LN,"
     "LOG,LOWER,LPAD,LTRIM,LUB,MAKE_REF,MAX,MIN,MISCELLANEOUS,MOD,MONTHS_BETWEEN,NEW_TIME,NEXT_DAY,"
     "NLS_CHARSET_DECL_LEN,NLS_CHARSET_ID,NLS_CHARSET_NAME,NLS_INITCAP,NLS_LOWER,NLS_SORT,NLS_UPPER,NLSSORT,"
     "NTILE,NUMTODSINTERVAL,NUMTOYMINTERVAL,NVL,NVL2,OBJECT,OVER,PERCENT_RANK,POWER,RANK,RATION_TO_REPORT,"
     "RAWTOHEX,REFERENCE,REFTOHEX,REGR_AVGX,REGR_AVGY,REGR_COUNT,REGR_INTERCEPT,REGR_R2,REGR_SLOPE,REGR_SXX,"
     "REGR_SXY,REGR_SYY,REGRESSION,REPLACE,RETURNING,ROLLUP,ROUND,ROW_NUMBER,ROWIDTOCHAR,RPAD,RTRIM,SIGN,SIN,"
     "SINH,SOUNDEX,SQLCODE,SQLERRM,SQRT,STDDEV,STDDEV_POP,STDDEV_SAMP,STDDEVP,STDDEVS,SUBSTR,SUBSTRB,SUM,"
     "SYS_CONTEXT,SYS_GUID,SYSDATE,TAN,TANH,TO_CHAR,TO_DATE,TO_LABEL,TO_LOB,TO_MULTI_BYTE,TO_NUMBER,"
     "TO_SINGLE_BYTE,TRANSLATE,TRIM,TRUNC,UID,UPPER,USER,USERENV,USING,VALUE,VAR_POP,VAR_SAMP,VARIANCE,VARP,"
     "VARS,VSIZE"},
    {Sql::tkComment, "REM,REMA,REMAR,REMARK"},
    {Sql::tkDefaultPackage,
     "DBMS_ALERT,DBMS_APPLICATION_INFO,DBMS_AQ,DBMS_AQ_EXP_HISTORY_TABLES,DBMS_AQ_EXP_INDEX_TABLES,"
     "DBMS_AQ_EXP_QUEUE_TABLES,DBMS_AQ_EXP_QUEUES,DBMS_AQ_EXP_SUBSCRIBER_TABLES,DBMS_AQ_EXP_TIMEMGR_TABLES,"
     "DBMS_AQ_EXP_ZECURITY,DBMS_AQ_IMP_INTERNAL,DBMS_AQ_IMP_ZECURITY,DBMS_AQ_IMPORT_INTERNAL,"
     "DBMS_AQ_SYS_EXP_ACTIONS,DBMS_AQ_SYS_EXP_INTERNAL,DBMS_AQ_SYS_IMP_INTERNAL,DBMS_AQADM,DBMS_AQADM_SYS,"
     "DBMS_AQADM_SYSCALLS,DBMS_AQIN,DBMS_AQJMS,DBMS_BACKUP_RESTORE,DBMS_DDL,DBMS_DEBUG,"
     "DBMS_DEFER_IMPORT_INTERNAL,DBMS_DEFER_SYS,DBMS_DESCRIBE,DBMS_DISTRIBUTED_TRUST_ADMIN,"
     "DBMS_EXPORT_EXTENSION,DBMS_IJOB,DBMS_INTERNAL_TRIGGER,DBMS_IREFRESH,DBMS_ISNAPSHOT,DBMS_JAVA_TEST,"
     "DBMS_JOB,DBMS_LOB,DBMS_LOCK,DBMS_LOGMNR,DBMS_LOGMNR_D,DBMS_OUTPUT,DBMS_PCLXUTIL,DBMS_PICKLER,DBMS_PIPE,"
     "DBMS_PITR,DBMS_PLUGTS,DBMS_PROFILER,DBMS_PRVTAQIM,DBMS_PRVTAQIP,DBMS_PRVTAQIS,DBMS_PRVTRMIE,DBMS_PSP,"
     "DBMS_PSWMG_IMPORT,DBMS_RCVMAN,DBMS_REFRESH,DBMS_REFRESH_EXP_LWM,DBMS_REFRESH_EXP_SITES,DBMS_REPAIR,"
     "DBMS_REPCAT_AUTH,DBMS_RESOURCE_MANAGER,DBMS_RESOURCE_MANAGER_PRIVS,DBMS_RLS,DBMS_RMGR_GROUP_EXPORT,"
     "DBMS_RMGR_PACT_EXPORT,DBMS_RMGR_PLAN_EXPORT,DBMS_RMIN,DBMS_ROWID,DBMS_RULE,DBMS_RULE_ADM,"
     "DBMS_RULE_EXIMP,DBMS_SESSION,DBMS_SNAP_INTERNAL,DBMS_SNAP_REPAPI,DBMS_SNAPSHOT,DBMS_SNAPSHOT_UTL,"
     "DBMS_SPACE,DBMS_SPACE_ADMIN,DBMS_SQL,DBMS_STANDARD,DBMS_STATS,DBMS_SUMADV,DBMS_SUMMARY,"
     "DBMS_SUMREF_CHILD,DBMS_SUMREF_PARENT,DBMS_SUMREF_UTIL,DBMS_SUMREF_UTIL2,DBMS_SUMVDM,DBMS_SYS_ERROR,"
     "DBMS_SYS_SQL,DBMS_SYSTEM,DBMS_TRACE,DBMS_TRANSACTION,DBMS_TTS,DBMS_UTILITY,DBMS_ZHELP,DBMS_ZHELP_IR,"
     "DBMSZEXP_SYSPKGGRNT,DIANA,DIUTIL,ODCICONST,OUTLN_PKG,PBREAK,PBRPH,PBSDE,PBUTL,PIDL,PLITBLM,STANDARD,"
     "SYS_STUB_FOR_PURITY_ANALYSIS,UTL_COLL,UTL_FILE,UTL_HTTP,UTL_INADDR,UTL_RAW,UTL_REF,UTL_SMTP,UTL_TCP"},
    {Sql::tkPLSQL,
     "ABORT,ACCEPT,AFTER,ARRAY,ARRAYLEN,ASSERT,ASSIGN,AT,AUTHORIZATION,AUTONOMOUS_TRANSACTION,BASE_TABLE,"
     "BEGIN,BODY,BULK,BULK_ROWCOUNT,CALL,CALLING,CASE,CHAR_BASE,CHARSETFORM,CHARSETID,CLOSE,CLUSTERS,COLAUTH,"
     "COLLECT,COMMIT,CONSTANT,CRASH,CURRVAL,CURSOR,DATA_BASE,DATABASE,DBA,DEBUGOFF,DEBUGON,DECLARE,DEFINITION,"
     "DELAY,DELTA,DETERMINISTIC,DIGITS,DISPOSE,DO,EACH,ELSIF,END,ENTRY,EXCEPTION,EXCEPTION_INIT,EXIT,EXTERNAL,"
     "FALSE,FETCH,FIXED,FORALL,FORM,FOUND,FUNCTION,GENERIC,GOTO,IF,INDEXES,INDICATOR,INSTEAD,INTERFACE,ISOPEN,"
     "LANGUAGE,LIMITED,LOOP,MAXLEN,NAME,NEW,NEXTVAL,NOTFOUND,NUMBER_BASE,OLD,OPEN,OUT,PACKAGE,PARALLEL_ENABLE,"
     "PARTITION,PASCAL,PRAGMA,PRIVATE,PROCEDURE,RAISE,RANGE,RECORD,REF,REFERENCING,RELEASE,REMR,"
     "RESTRICT_REFERENCES,RETURN,REVERSE,ROLLBACK,ROWCOUNT,ROWTYPE,SAVEPOINT,SCHEMA,SELF,SEPARATE,"
     "SERIALLY_REUSABLE,SPACE,SQL,SQLERROR,STATEMENT,STRUCT,SUBTYPE,TABAUTH,TABLES,TASK,TDO,TERMINATE,TRUE,"
     "TYPE,USE,VARYING,VIEWS,WHEN,WHILE,WORK,WRITE,XOR"},
    {Sql::tkSQLPlus,
     "ARCHIVE,ATTRIBUTE,BREAK,BRE,BTITLE,BTI,CL,CLEAR,COL,COMP,CONN,COPY,DEFINE,DEF,DESCRIBE,DESCRIB,DESCRI,"
     "DESCR,DESC,DISCONNECT,DISCONNEC,DISCONNE,DISCONN,DISCON,DISCO,DISC,EXEC,EXECUTE,FAILURE,HELP,HO,HOST,"
     "OFF,OSERROR,PAU,PAUSE,PASSW,PPRINT,PRI,PROMPT,REPFOOTER,REPF,REPHEADER,REPH,RUN,SET,SHOW,SHO,SHUTDOWN,"
     "SPOOL,STA,STARTUP,SUCCESS,TIMING,TIMI,TTITLE,TTI,UNDEFINE,UNDEF,VARIABLE,VAR,WHENEVER"},
};

// sqlSybase: 373 words.
constexpr TWordList SybaseLists[] = {
    {Sql::tkKey,
     "absolute,action,add,after,alias,all,allocate,alter,and,any,are,arith_overflow,as,asc,assertion,async,at,"
     "authorization,avg,before,begin,between,bit,bit_length,boolean,both,breadth,break,browse,bulk,by,call,"
     "cascade,cascaded,case,cast,catalog,char,char_convert,char_length,character,character_length,check,"
     "checkpoint,close,clustered,coalesce,collate,collation,column,commit,completion,compute,confirm,connect,"
     "connection,constraint,constraints,continue,controlrow,convert,corresponding,count,create,cross,current,"
     "current_date,current_time,current_timestamp,current_user,cursor,cycle,data,database,date,day,dbcc,"
     "deallocate,dec,decimal,declare,default,deferrable,deferred,delete,depth,desc,describe,descriptor,"
     "diagnostics,dictionary,dis,disconnect,distinct,domain,double,drop,dummy,dump,each,else,elseif,en,end,"
     "endtran,equals,errlvl,errordata,errorexit,escape,except,exception,exclusive,exec,execute,exists,exit,"
     "exp_row_size,external,extract,false,fetch,fillfactor,first,float,for,foreign,found,from,full,general,"
     "get,global,go,goto,grant,group,having,holdlock,hour,identity,identity_gap,identity_insert,"
     "identity_start,if,ignore,immediate,in,index,indicator,initially,inner,input,insensitive,insert,install,"
     "int,integer,intersect,interval,into,is,isolation,jar,join,key,kill,language,last,leading,leave,left,"
     "less,level,like,limit,lineno,load,local,lock,loop,lower,match,max,max_rows_per_page,min,minute,mirror,"
     "mirrorexit,modify,module,month,names,national,natural,nchar,new,next,no,noholdlock,nonclustered,none,"
     "not,null,nullif,numeric,numeric_truncation,object,octet_length,of,off,offsets,oid,old,on,once,online,"
     "only,open,operation,operators,option,or,order,others,outer,output,over,overlaps,pad,parameters,partial,"
     "partition,pendant,perm,permanent,plan,position,precision,preorder,prepare,preserve,primary,print,prior,"
     "private,privileges,proc,procedure,processexit,protected,proxy_table,public,quiesce,raiserror,read,"
     "readpast,readtext,real,reconfigure,recursive,ref,reference,referencing,relative,remove,reorg,replace,"
     "replication,reservepagegap,resignal,restrict,return,returns,revoke,right,role,rollback,routine,row,"
     "rowcount,rows,rule,save,savepoint,schema,scroll,search,second,section,select,sensitive,sequence,"
     "session_user,set,setuser,shared,shutdown,signal,similar,size,smallint,some,space,sql,sqlcode,sqlerror,"
     "sqlexception,sqlstate,statistics,stripe,structure,substring,sum,syb_identity,syb_restree,system_user,"
     "table,temp,temporary,test,textsize,then,there,time,timestamp,timezone_hour,timezone_minute,to,trailing,"
     "tran,transaction,translate,translation,trigger,trim,true,truncate,tsequal,type,under,union,unique,"
     "unknown,unpartition,update,upper,usage,use,user,user_option,using,value,values,varchar,variable,varying,"
     "view,virtual,visible,wait,waitfor,when,whenever,where,while,with,without,work,write,writetext,year,zone"},
};

// sqlIngres: 440 words.
constexpr TWordList IngresLists[] = {
    {Sql::tkDatatype,
     "BYTE,C,CHAR,CHARACTER,DATE,DECIMAL,FLOAT,FLOAT4,FLOAT8,INTEGER,INTEGER1,INTEGER2,INTEGER4,LONG,MONEY,"
     "OBJECT_KEY,SECURITY_LABEL,SHORT,SMALLINT,TABLE_KEY,TEXT,VARCHAR,VARYING"},
    {Sql::tkKey,
     "ABORT,ACTIVATE,ADD,ADDFORM,AFTER,AGGREGATE,ALL,ALTER,AND,APPEND,ARRAY,AS,ASC,AT,AUDIT_LOG,AUTHORIZATION,"
     "AUTOCOMMIT,AVGU,BEFORE,BEGIN,BETWEEN,BREAKDISPLAY,BY,BYREF,CACHE,CALL,CALLFRAME,CALLPROC,CASCADE,CHECK,"
     "CLEAR,CLEARROW,CLOSE,COLUMN,COMMAND,COMMENT,COMMIT,CONNECT,CONSTRAINT,CONTINUE,COPY,COUNTU,CPUFACTOR,"
     "CREATE,CURRENT,CURRENT_USER,CURSOR,DATA,DATAHANDLER,DATE_FORMAT,DBEVENT,DDL_CONCURRENCY,DEADLOCK,"
     "DECLARE,DEFAULT,DEFERRED,DEFINE,DELETE,DELETEROW,DESC,DESCRIBE,DESCRIPTOR,DESTROY,DIRECT,DISABLE,"
     "DISCONNECT,DISPLAY,DISTINCT,DISTRIBUTE,DO,DOWN,DROP,ELSE,ELSEIF,ENABLE,END,ENDDATA,ENDDISPLAY,ENDFORMS,"
     "ENDIF,ENDLOOP,ENDRETRIEVE,ENDSELECT,ENDWHILE,ERROR,ESCAPE,EXCLUDE,EXCLUDING,EXEC,EXECUTE,EXISTS,EXIT,"
     "FETCH,FIELD,FINALIZE,FOR,FOREIGN,FORMDATA,FORMINIT,FORMS,FROM,FULL,GET,GETFORM,GETOPER,GETROW,GLOBAL,"
     "GOTO,GRANT,GRANTED,HAVING,HELP,HELP_FORMS,HELP_FRS,HELPFILE,IDENTIFIED,IF,IIMESSAGE,IIPRINTF,IIPROMPT,"
     "IISTATEMENT,IMMEDIATE,IMPORT,IN,INCLUDE,INDEX,INDICATOR,INGRES,INITIALIZE,INITTABLE,INNER,INQUIRE_EQUEL,"
     "INQUIRE_FORMS,INQUIRE_FRS,INQUIRE_INGRES,INSERT,INSERTROW,INSTALLATION,INTEGRITY,INTO,IO_TRACE,IS,"
     "J_FREESZ1,J_FREESZ2,J_FREESZ3,J_FREESZ4,J_SORTBUFSZ,JCPUFACTOR,JOIN,JOINOP,JOURNALING,KEY,LEVEL,LIKE,"
     "LINK,LOADTABLE,LOCAL,LOCATION,LOCK_TRACE,LOG_TRACE,LOGDBEVENTS,LOGGING,MAXCOST,MAXCPU,MAXPAGE,MENUITEM,"
     "MESSAGE,MODE,MODIFY,MODULE,MONEY_FORMAT,MONEY_PREC,MOVE,NATURAL,NEXT,NODEADLOCK,NOECHO,NOIO_TRACE,"
     "NOJIONOP,NOJOURNALING,NOLOCK_TRACE,NOLOG_TRACE,NOLOGDBEVENTS,NOLOGGING,NOMAXCOST,NOMAXCPU,NOMAXIO,"
     "NOMAXPAGE,NOMAXQUERY,NOMAXROW,NOOPTIMIZEONLY,NOPRINTDBEVENTS,NOPRINTQRY,NOPRINTRULES,NOQEP,NORULES,"
     "NOSQL,NOSTATISTICS,NOT,NOTRACE,NULL,OF,ON,ONLY,OPEN,OPTIMIZEONLY,OPTION,OR,ORDER,OUT,PARAM,PERMIT,"
     "PREPARE,PRESERVE,PRIMARY,PRINT,PRINTDBEVENTS,PRINTQRY,PRINTSCREEN,PRIVILEGES,PROCEDURE,PROMPT,PUBLIC,"
     "PUT,PUTFORM,PUTOPER,PUTROW,QBUFSIZE,QEP,QRY,QUALIFICATION,QUERY_SIZE,RAISE,RANGE,READONLY,REDISPLAY,"
     "REFERENCES,REFERENCING,REGISTER,RELOCATE,REMOVE,RENAME,REPEAT,REPEATED,REPLACE,REPLICATE,RESTRICT,"
     "RESULT_STRUCTURE,RESUME,RET_INTO,RETRIEVE,RETURN,RETURNING,REVOKE,ROLLBACK,ROWS,RULE,RUN,SAVE,SAVEPOINT,"
     "SCHEMA,SCREEN,SCROLL,SCROLLDOWN,SCROLLUP,SECTION,SECURITY_ALARM,SECURITY_AUDIT,SELECT,SESSION,SET,"
     "SET_4GL,SET_EQUAL,SET_FORMS,SET_FRS,SET_INGRES,SET_SQL,SHORT_REMARK,SLEEP,SOME,SORT,SORTBUFSIZE,SQL,"
     "STATISTICS,STOP,SUBMENU,SUMU,SYNONYM,SYSTEM,TABLE,TABLEDATA,TEWMPORARY,THEN,TO,TRACE,TRANSACTION,TYPE,"
     "UNION,UNIQUE,UNLOADTABLE,UNTIL,UP,UPDATE,USER,USING,VALIDATE,VALIDROW,VALUES,VIEW,WHEN,WHENEVER,WHERE,"
     "WHILE,WITH,WORK"},
    {Sql::tkFunction,
     "_BINTIM,_CPU_MS,_DATE,_DIO_CNT,_ET_SEC,_PFAULT_CNT,_TIME,_VERSION,ABS,ANY,ATAN,AUTOCOMMIT_STATE,AVG,"
     "BIOCNT,CHAREXTRACT,COLLATION,CONCAT,CONNECT_TIME_LIMIT,COS,COUNT,CREATE_PROCEDURE,CREATE_TABLE,DATABASE,"
     "DATE_GMT,DATE_PART,DATE_TRUNC,DB_ADMIN,DB_DELIMITED_CASE,DB_NAME_CASE,DBA,DBMS_BIO,DBMS_CPU,DBMS_DIO,"
     "DBMSINFO,DOW,EXP,FLATTEN_AGGREGATE,FLATTEN_NONE,FLATTEN_OPTIMIZE,FLATTEN_SINGLETON,GROUP,HEX,"
     "IDLE_TIME_LIMIT,IFNULL,INITIAL_USER,INQUIRE_SQL,INT1,INT2,INT4,INTERVAL,LANGUAGE,LEFT,LENGTH,LOCATE,"
     "LOCKMODE,LOG,LONG_BYTE,LONG_VARCHAR,LOWERCASE,MAX,MAXCONNECT,MAXIDLE,MAXIO,MAXQUERY,MAXROW,MIN,MOD,"
     "NOTRIM,ON_ERROR_STATE,PAD,QUERY_IO_LIMIT,QUERY_LANGUAGE,QUERY_ROW_LIMIT,RIGHT,ROLE,SECURITY_AUDIT_LOG,"
     "SECURITY_AUDIT_STATE,SECURITY_PRIV,SELECT_SYSCAT,SERVER_CLASS,SESSION_ID,SESSION_PRIORITY,"
     "SESSION_PRIORITY_LIMIT,SESSION_PRIV,SESSION_SECLABEL,SESSION_USER,SHIFT,SIN,SIZE,SQRT,SQUEEZE,SUM,"
     "SYSTEM_USER,TABLE_STATISTICS,TERMINAL,TRANSACTION_STATE,TRIM,UPDATE_ROWCNT,UPDATE_SYSCAT,UPPERCASE,"
     "USERNAME,VARBYTE"},
};

// sqlMSSQL2K: 368 words.
constexpr TWordList MSSQL2KLists[] = {
    {Sql::tkKey,
     "ADD,ALL,ALTER,AND,ANY,AS,ASC,AUTHORIZATION,BACKUP,BEGIN,BETWEEN,BREAK,BROWSE,BULK,BY,CASCADE,CASE,CHECK,"
     "CHECKPOINT,CLOSE,CLUSTERED,COLLATE,COLUMN,COMMIT,COMPUTE,CONSTRAINT,CONTAINS,CONTAINSTABLE,CONTINUE,"
     "CREATE,CROSS,CURRENT,CURSOR,DATABASE,DBCC,DEALLOCATE,DECLARE,DEFAULT,DELETE,DENY,DESC,DISK,DISTINCT,"
     "DISTRIBUTED,DOUBLE,DROP,DUMMY,DUMP,ELSE,END,ERRLVL,ESCAPE,EXCEPT,EXEC,EXECUTE,EXISTS,EXIT,FETCH,FILE,"
     "FILLFACTOR,FOR,FOREIGN,FORMSOF,FREETEXT,FREETEXTTABLE,FROM,FULL,FUNCTION,GOTO,GRANT,GROUP,HAVING,"
     "HOLDLOCK,IDENTITY,IDENTITYCOL,IDENTITY_INSERT,IF,IN,INFLECTIONAL,INDEX,INNER,INSERT,INTERSECT,INTO,IS,"
     "ISABOUT,JOIN,KEY,KILL,LEFT,LIKE,LINENO,LOAD,NATIONAL,NOCHECK,NONCLUSTERED,NOT,NULL,NULLIF,OF,OFF,"
     "OFFSETS,ON,OPEN,OPENDATASOURCE,OPENQUERY,OPENROWSET,OPENXML,OPTION,OR,ORDER,OUTER,OVER,PERCENT,PLAN,"
     "PRECISION,PRIMARY,PRINT,PROC,PROCEDURE,PUBLIC,RAISERROR,READ,READTEXT,RECONFIGURE,REFERENCES,"
     "REPLICATION,RESTORE,RESTRICT,RETURN,REVOKE,RIGHT,ROLLBACK,ROWCOUNT,ROWGUIDCOL,RULE,SAVE,SCHEMA,SELECT,"
     "SESSION_USER,SET,SETUSER,SHUTDOWN,SOME,STATISTICS,TABLE,TEXTSIZE,THEN,TO,TOP,TRAN,TRANSACTION,TRIGGER,"
     "TRUNCATE,TSEQUAL,UNION,UNIQUE,UPDATE,UPDATETEXT,USE,USER,VALUES,VARYING,VIEW,WAITFOR,WEIGHT,WHEN,WHERE,"
     "WHILE,WITH,WRITETEXT"},
    {Sql::tkDatatype,
     "bigint,binary,bit,char,character,datetime,dec,decimal,float,image,int,integer,money,nchar,ntext,"
     "nvarchar,real,rowversion,smalldatetime,smallint,smallmoney,sql_variant,sysname,text,timestamp,tinyint,"
     "uniqueidentifier,varbinary,varchar"},
    {Sql::tkFunction,
     "@@CONNECTIONS,@@CPU_BUSY,@@CURSOR_ROWS,@@DATEFIRST,@@DBTS,@@ERROR,@@FETCH_STATUS,@@IDENTITY,@@IDLE,"
     "@@IO_BUSY,@@LANGID,@@LANGUAGE,@@LOCK_TIMEOUT,@@MAX_CONNECTIONS,@@MAX_PRECISION,@@NESTLEVEL,@@OPTIONS,"
     "@@PACKET_ERRORS,@@PACK_RECEIVED,@@PACK_SENT,@@PROCID,@@REMSERVER,@@ROWCOUNT,@@SERVERNAME,@@SERVICENAME,"
     "@@SPID,@@TEXTSIZE,@@TIMETICKS,@@TOTAL_ERRORS,@@TOTAL_READ,@@TOTAL_WRITE,@@TRANCOUNT,@@VERSION,ABS,ACOS,"
     "APP_NAME,ASCII,ASIN,ATAN,ATN2,AVG,BINARY_CHECKSUM,CAST,CEILING,CHARINDEX,CHECKSUM,CHECKSUM_AGG,COALESCE,"
     "COLLATIONPROPERTY,COLUMNPROPERTY,COL_LENGTH,COL_NAME,CONVERT,COS,COT,COUNT,COUNT_BIG,CURRENT_DATE,"
     "CURRENT_TIME,CURRENT_TIMESTAMP,CURRENT_USER,CURSOR_STATUS,DATABASEPROPERTY,DATABASEPROPERTYEX,"
     "DATALENGTH,DATEADD,DATEDIFF,DATENAME,DATEPART,DAY,DB_ID,DB_NAME,DEGREES,DIFFERENCE,EXP,"
     "FILEGROUPPROPERTY,FILEGROUP_ID,FILEGROUP_NAME,FILEPROPERTY,FILE_ID,FILE_NAME,FLOOR,fn_helpcollations,"
     "fn_listextendedproperty,fn_servershareddrives,fn_trace_geteventinfo,fn_trace_getfilterinfo,"
     "fn_trace_getinfo,fn_trace_gettable,fn_virtualfilestats,FORMATMESSAGE,FULLTEXTCATALOGPROPERTY,"
     "FULLTEXTSERVICEPROPERTY,GETANSINULL,GETDATE,GETUTCDATE,GROUPING,HAS_DBACCESS,HOST_ID,HOST_NAME,"
     "IDENT_CURRENT,IDENT_INCR,IDENT_SEED,INDEXKEY_PROPERTY,INDEXPROPERTY,INDEX_COL,ISDATE,ISNULL,ISNUMERIC,"
     "IS_MEMBER,IS_SRVROLEMEMBER,LEN,LOG,LOG10,LOWER,LTRIM,MAX,MIN,MONTH,NEWID,OBJECTPROPERTY,OBJECT_ID,"
     "OBJECT_NAME,PARSENAME,PATINDEX,PERMISSIONS,PI,POWER,QUOTENAME,RADIANS,RAND,REPLACE,REPLICATE,REVERSE,"
     "ROUND,ROWCOUNT_BIG,RTRIM,SCOPE_IDENTITY,SERVERPROPERTY,SESSIONPROPERTY,SIGN,SIN,SOUNDEX,SPACE,"
     "SQL_VARIANT_PROPERTY,SQRT,SQUARE,STATS_DATE,STDEV,STDEVP,STR,STUFF,SUBSTRING,SUM,SUSER_SID,SUSER_SNAME,"
     "SYSTEM_USER,TAN,TEXTPTR,TEXTVALID,TYPEPROPERTY,UNICODE,UPPER,USER_ID,USER_NAME,VAR,VARP,YEAR"},
};

// Indexed by dialect.
constexpr std::array<std::span<const TWordList>, 8> DialectLists = {
    StandardLists, Interbase6Lists, MSSQL7Lists, MySQLLists, OracleLists, SybaseLists, IngresLists, MSSQL2KLists};

// Letters, digits, "_", "#" and "$" make words in every dialect; the MS SQL dialects add "@".
constexpr TCharSet StandardIdentifiers =
    TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet{'_', '#', '$'};
// The MS SQL lists contain words such as "@@ERROR". Hashing stops at the first character outside
// the current set, so without "@" here such a word would end at length 0 and could not be found.
constexpr TCharSet MSSQLIdentifiers = StandardIdentifiers + TCharSet{'@'};

// "_" weighs 1 and the letters 2 to 27 without regard to case; every other character weighs 0.
TSrcHashWeights MakeStandardWeights() noexcept {
    // The empty braces zero the whole table, so only the characters that carry weight need to be
    // set below.
    TSrcHashWeights Weights{};
    Weights['_'] = 1;
    for (int Letter = 0; Letter < 26; ++Letter) {
        Weights[static_cast<std::size_t>('a' + Letter)] = Letter + 2;
        Weights[static_cast<std::size_t>('A' + Letter)] = Letter + 2;
    }
    return Weights;
}

// Computed during static initialization, before the registration at the end of this file, since
// constants in one file are set up in order of declaration. Highlighters keep a pointer to this
// table rather than a copy, so it must not change once words have been hashed with it.
const TSrcHashWeights StandardWeights = MakeStandardWeights();
// The standard table with "@" placed just above "z", which weighs 27. The weight changes the chain
// a word lands in: "@@ERROR" hashes to 247 here, but would give 119, the same as "ERROR", if "@"
// weighed nothing.
const TSrcHashWeights MSSQLWeights = [] {
    TSrcHashWeights Weights = MakeStandardWeights();
    Weights['@'] = 28;
    return Weights;
}();

// Words compare by their standard weights in every dialect, so case never matters and the characters that
// weigh nothing (digits, "#", "$", "@") match one another.
bool SameWeights(const AnsiString& Keyword, const char* Word) noexcept {
    // The loop runs over Keyword's length and does not check Word's, so Word must have at least
    // that many characters; IdentKind compares the lengths before calling. For example "INT1"
    // equals "int2", because both digits weigh 0. "@" also weighs 0 here, even in the MS SQL
    // dialects, where only the hash sees it.
    for (std::size_t I = 0; I < Keyword.size(); ++I)
        if (StandardWeights[static_cast<unsigned char>(Keyword[I])] !=
            StandardWeights[static_cast<unsigned char>(Word[I])])
            return false;
    return true;
}

// The characters that may follow an operator's first one to make a two-character symbol.
TCharSet OperatorContinuations(unsigned char First) noexcept {
    // OperatorProc is the caller, and only the ten characters bound to it arrive here: six have a
    // case of their own and four share the default. A new operator character therefore needs a
    // look at both places, since one without a case would accept just "=". The pairs are the same
    // in every dialect.
    switch (First) {
    case '&':
        return {'&', '='};
    case '=':
        return {'=', '>'};
    case '>':
        return {'=', '>'};
    case '<':
        return {'=', '<'};
    case '|':
        return {'=', '|'};
    case '+':
        return {'+', '='};
    default: // "!", "%", "*", "^"
        return {'='};
    }
}

constexpr const char* Interbase6Sample = "/* Interbase sample source */\r\n"
                                         "SET TERM !! ;\r\n"
                                         "\r\n"
                                         "CREATE PROCEDURE HelloWorld(P_MSG VARCHAR(80)) AS\r\n"
                                         "BEGIN\r\n"
                                         "  EXECUTE PROCEDURE WRITELN(:P_MSG);\r\n"
                                         "END !!\r\n"
                                         "\r\n"
                                         "SET TERM ; !!";

// Chosen words show many of the Oracle kinds at once: PROMPT is a SQL*Plus command, varchar2 a
// datatype, to_char a function, dbms_output a default package, others an exception and declare a
// PL/SQL word. It also has a comment to the line's end, a string, a number and the "||" symbol.
constexpr const char* OracleSample = "PROMPT Oracle sample source\r\n"
                                     "declare\r\n"
                                     "  x varchar2(2000);\r\n"
                                     "begin   -- Show some text here\r\n"
                                     "  select to_char(count(*)) into x\r\n"
                                     "  from tab;\r\n"
                                     "\r\n"
                                     "  dbms_output.put_line('Hello World: ' || x);\r\n"
                                     "exception\r\n"
                                     "  when others then\r\n"
                                     "    null;\r\n"
                                     "end;";

// Correct only while tkVariable has the highest value of the token kinds; a kind placed after it
// must take its place here.
constexpr std::uint8_t TokenKindCount = Sql::tkVariable + 1;

} // namespace

// The static table outlives the call, so the span may be kept. Each row ties an attribute to the
// kinds it colours: tkUnknown shares the identifier's, so a stray character looks like plain text.
// tkNull marks the end of a line and has no row.
std::span<const TSrcAttributeSpec> TSrcSQLHighlighter::AttributeTable() {
    static constexpr TSrcAttributeSpec Table[] = {
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment, {fsItalic}},
        {"DataTypeAttri", "Data type", {tkDatatype}, daNone, {fsBold}},
        {"DefaultPackageAttri", "Default packages", {tkDefaultPackage}, daNone, {fsBold}},
        {"ExceptionAttri", "Exception", {tkException}, daNone, {fsItalic}},
        {"FunctionAttri", "Function", {tkFunction}, daNone, {fsBold}},
        {"IdentifierAttri", SrcAttrName::Identifier, {tkIdentifier, tkUnknown}, daIdentifier},
        {"KeyAttri", SrcAttrName::ReservedWord, {tkKey}, daKeyword, {fsBold}},
        {"NumberAttri", SrcAttrName::Number, {tkNumber}},
        {"PLSQLAttri", "Reserved word (PL/SQL)", {tkPLSQL}, daNone, {fsBold}},
        {"SpaceAttri", SrcAttrName::Space, {tkSpace}, daWhitespace},
        {"SQLPlusAttri", "SQL*Plus command", {tkSQLPlus}, daNone, {fsBold}},
        {"StringAttri", SrcAttrName::String, {tkString}, daString},
        {"SymbolAttri", SrcAttrName::Symbol, {tkSymbol}, daSymbol},
        {"TableNameAttri", "Table name", {tkTableName}},
        {"VariableAttri", SrcAttrName::Variable, {tkVariable}},
    };
    return Table;
}

// No shared keyword table is passed to the base class, because the words depend on the dialect and
// table names of each instance and are kept in fKeywords. fIdentifiers and fWeights point at
// constants of this file and own nothing; they start on the standard pair and are switched by
// InitializeKeywords.
TSrcSQLHighlighter::TSrcSQLHighlighter(TComponent* AOwner)
    : TSrcScannerHighlighter(AOwner, {.Attributes = AttributeTable(),
                                      .TokenKindCount = TokenKindCount,
                                      .EolKind = tkNull,
                                      .SpaceKind = tkSpace,
                                      .SymbolKind = tkSymbol,
                                      .IdentifierKind = tkIdentifier,
                                      .UnknownKind = tkUnknown,
                                      .HasRange = true,
                                      .InitialRange = rsNone}),
      fTableNames(std::make_unique<TStringList>()), fIdentifiers(&StandardIdentifiers), fWeights(&StandardWeights) {
    // Connected as soon as the list exists, so that a change the list reports rebuilds the
    // dictionary, whether it comes through SetTableNames or from code editing the list directly.
    fTableNames->OnChange = {this, &TSrcSQLHighlighter::TableNamesChanged};

    MakeMethodTables();
    InitDefaultFilter("SQL Files (*.sql)|*.sql");
    // This call fills the dictionary for the first time. SetSQLDialect returns early when the
    // value is unchanged, so the fill relies on fDialect not starting out as sqlSybase.
    SetSQLDialect(sqlSybase);
}

// The bindings are the same for all dialects, so the constructor makes them once and a change of
// dialect does not touch them. Where dialects differ, the routine itself looks at fDialect when it
// runs.
void TSrcSQLHighlighter::MakeMethodTables() {
    SetCommonProcs(&TSrcSQLHighlighter::UnknownProc);
    // Fewer characters may begin a word than may continue it. A digit leads to NumberProc and "#"
    // to HashProc, though both are accepted inside a word such as "LOG10".
    SetProcs(TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet{'_'}, &TSrcSQLHighlighter::WordProc);
    SetProcs(TCharSet::Range('0', '9'), &TSrcSQLHighlighter::NumberProc);
    SetProc('\'', &TSrcSQLHighlighter::QuoteProc);
    SetProc('"', &TSrcSQLHighlighter::DoubleQuoteProc);
    // Both prefixes share a routine, because the dialect decides whether each begins a variable or
    // is a plain symbol.
    SetProcs(TCharSet{':', '@'}, &TSrcSQLHighlighter::VariableProc);
    SetProc('-', &TSrcSQLHighlighter::MinusProc);
    SetProc('/', &TSrcSQLHighlighter::SlashProc);
    // Must stay in step with OperatorContinuations, which knows the possible second characters for
    // exactly this set.
    SetProcs(TCharSet{'&', '=', '>', '<', '|', '+', '!', '%', '*', '^'}, &TSrcSQLHighlighter::OperatorProc);
    SetProcs(TCharSet{'(', ')', ',', '.', ';', '?', '[', ']', '{', '}', '~'}, &TSrcSQLHighlighter::SymbolProc);
    SetProc('#', &TSrcSQLHighlighter::HashProc);
}

// The inherited part is copied first. The dialect follows only if Source is also an SQL
// highlighter; with a source of another class it stays as it was.
void TSrcSQLHighlighter::Assign(TPersistent* Source) {
    TSrcScannerHighlighter::Assign(Source);
    // The setter is used instead of a plain assignment to fDialect, because the dictionary, the
    // identifier set and the weights have to change with it.
    if (const auto* Other = As<TSrcSQLHighlighter>(Source))
        SetSQLDialect(Other->SQLDialect());
}

// Depends on fDialect, so the dialect must be stored before InitializeKeywords asks for this set
// to go through the word lists. The result extends the inherited set: "@" for the MS SQL dialects,
// whose lists hold "@@" words, and "#" and "$" for Oracle. Scanning uses fIdentifiers instead,
// which accepts "#" and "$" in every dialect.
TCharSet TSrcSQLHighlighter::GetIdentChars() const {
    TCharSet Chars = TSrcScannerHighlighter::GetIdentChars();
    if (IsMSSQL())
        Chars.Include('@');
    if (fDialect == sqlOracle)
        Chars.Include('#').Include('$');
    return Chars;
}

AnsiString TSrcSQLHighlighter::GetLanguageName() const {
    return "SQL";
}

// Two dialects have a sample; for the others the text is empty, so callers must be ready for that.
AnsiString TSrcSQLHighlighter::GetSampleSource() const {
    switch (fDialect) {
    case sqlInterbase6:
        return Interbase6Sample;
    case sqlOracle:
        return OracleSample;
    default:
        return "";
    }
}

// Asks the scanner's own dictionary, so the answer follows the current dialect and ignores case.
// Words of the kinds tkSQLPlus, tkComment and tkTableName do not count: under Oracle "SELECT"
// gives true, while "SPOOL" and "REM" give false. AKeyword should be a bare word, since IdentKind
// looks up only its leading identifier characters.
bool TSrcSQLHighlighter::IsKeyword(const AnsiString& AKeyword) const {
    int Length = 0;
    switch (IdentKind(AKeyword.c_str(), Length)) {
    case tkDatatype:
    case tkDefaultPackage:
    case tkException:
    case tkFunction:
    case tkKey:
    case tkPLSQL:
        return true;
    default:
        return false;
    }
}

// Setting the same dialect again costs nothing, since a rebuild would hash every word of the
// dialect, several hundred for Oracle, and announce a change that did not happen.
void TSrcSQLHighlighter::SetSQLDialect(TSQLDialect Value) {
    if (Value == fDialect)
        return;
    // Stored before the rebuild, because InitializeKeywords picks the lists, the identifier set
    // and the weights by reading it.
    fDialect = Value;
    InitializeKeywords();
}

// Copies the strings into the highlighter's own list, so Value still belongs to the caller.
// Nothing is rebuilt here directly: the list's change event leads to TableNamesChanged, which does
// it.
void TSrcSQLHighlighter::SetTableNames(TStrings* Value) {
    fTableNames->Assign(Value);
}

// The whole dictionary is rebuilt even for one new name. A name taken off the list must disappear
// too, and a keyword that was already there must keep its kind over an equal table name; starting
// from the dialect's lists settles both.
void TSrcSQLHighlighter::TableNamesChanged(TObject*) {
    InitializeKeywords();
}

// Rebuilds the dictionary from the dialect's lists and the table names. The order matters: old
// entries go, then the identifier set and weights are chosen, then words are added, because
// DoAddKeyword hashes each word with whatever set and weights are current. A word stored under
// other weights could sit in a chain where lookups no longer search.
void TSrcSQLHighlighter::InitializeKeywords() {
    // Also clears the table names of the last build, which are added again further down from
    // fTableNames.
    fKeywords.Clear();
    // The identifier set and the weights have to switch together: a set with "@" but weights
    // without it would hash differently from what the MS SQL dictionary is meant to use.
    fIdentifiers = IsMSSQL() ? &MSSQLIdentifiers : &StandardIdentifiers;
    fWeights = IsMSSQL() ? &MSSQLWeights : &StandardWeights;
    const TCharSet WordChars = GetIdentChars();
    // The enumerator's value is the index, so the rows of DialectLists must stay in the order of
    // the dialects. A value outside the eight rows throws std::out_of_range instead of reading
    // past the array.
    for (const TWordList& List : DialectLists.at(fDialect))
        EnumerateKeywords(List.Kind, List.Words, WordChars, {this, &TSrcSQLHighlighter::DoAddKeyword});
    // Has to follow the lists, because it leaves out names the dictionary already holds; run
    // earlier, it would find no keywords to compare with.
    PutTableNamesInKeywordList();
    // Comes last, so that whatever responds to the change finds the dictionary complete.
    AttributeChanged(this);
}

// Adds the user's table names as a kind of their own. A name equal to a word already present is
// skipped, so a table called "order" keeps the keyword's colour where the dialect lists ORDER.
// Names differing only in case, such as "Orders" and "ORDERS", are stored once.
void TSrcSQLHighlighter::PutTableNamesInKeywordList() {
    for (int I = 0; I < fTableNames->Count(); ++I) {
        const AnsiString Name = fTableNames->Get(I);
        int Length = 0;
        // Length comes back as the number of leading identifier characters: "my table" gives 2
        // while the name has 8, so the test below drops it.
        const int Hash = KeyHash(Name.c_str(), Length);
        // A scanned word ends at the first character that cannot be part of it, so a name holding such a
        // character can never be one; left in, it could still match a longer word of equal hash whose
        // digits stand where the name has blanks or dots (all weigh nothing).
        if (Length == 0 || Length != static_cast<int>(Name.size()))
            continue;
        bool Present = false;
        // Looking through one chain is enough, because names equal apart from case have equal
        // weights and so the same hash. SameText is stricter than the lookup's comparison: "LOG1"
        // and "LOG2" share a chain and a weight pattern, yet both are stored.
        for (const TSrcHashEntry* Entry = fKeywords.Get(Hash); Entry && !Present; Entry = Entry->NextEntry())
            Present = SameText(Entry->Keyword(), Name);
        if (!Present)
            DoAddKeyword(Name, tkTableName);
    }
}

// Serves both as the callback for the words of the lists and as the way in for table names. It
// does not look for an existing entry; PutTableNamesInKeywordList does that before calling.
void TSrcSQLHighlighter::DoAddKeyword(const AnsiString& AKeyword, int AKind) {
    int Length = 0;
    const int Hash = KeyHash(AKeyword.c_str(), Length);
    // The dictionary takes ownership of the entry. The hash comes from KeyHash, the same function
    // the lookup uses, and the two must not drift apart.
    fKeywords.Put(Hash, std::make_unique<TSrcHashEntry>(AKeyword, AKind));
}

// Hashes the leading identifier characters of Word and returns their number in Length. Each step
// doubles the sum and adds a weight: "IN" gives 10 * 2 + 15 = 35 and "NO" gives 15 * 2 + 16 = 46,
// so the order of letters counts. Word must end in a null character, which belongs to no word and
// stops the loop even at the end of a line.
int TSrcSQLHighlighter::KeyHash(const char* Word, int& Length) const noexcept {
    // Unsigned, so a long word wraps instead of overflowing; only the low 8 bits count.
    std::uint32_t Hash = 0;
    // A weightless character still doubles the sum, so it counts by its place though not by its
    // value: "INT" gives 91, while "INT1" and "INT2" both give 182.
    int I = 0;
    for (; IsIdentChar(static_cast<unsigned char>(Word[I])); ++I)
        Hash = Hash * 2 + static_cast<std::uint32_t>((*fWeights)[static_cast<unsigned char>(Word[I])]);
    Length = I;
    // Yields a chain number from 0 to 255; the sum is unsigned, so the remainder cannot be
    // negative. A character with eight or more after it adds a multiple of 256, so a long word is
    // told apart by its last eight characters alone: "TRANSACTION" hashes like "NSACTION". The
    // length comparison in IdentKind separates those two.
    return static_cast<int>(Hash % 256);
}

// Looks up the word starting at Word, which need not end there: the rest of the line may follow.
// Length is set whether or not the word is known, and WordProc relies on it to move past plain
// identifiers as well. "select" hashes to 125, and the walk then compares it with the six-letter
// entries of that chain.
int TSrcSQLHighlighter::IdentKind(const char* Word, int& Length) const noexcept {
    const int Hash = KeyHash(Word, Length);
    // Chains are ordered by length, so the walk ends at the first longer word.
    for (const TSrcHashEntry* Entry = fKeywords.Get(Hash); Entry && Length >= Entry->KeywordLength();
         Entry = Entry->NextEntry())
        if (Length == Entry->KeywordLength() && SameWeights(Entry->Keyword(), Word))
            return Entry->TokenKind();
    // Reached when the chain is empty, has run out, or has passed the word's length without a
    // match.
    return tkIdentifier;
}

// Chooses by the state that earlier tokens left in fRange, possibly on the line before. An open
// comment or string goes on from Run whatever character stands there; only without one does the
// character itself select the routine.
void TSrcSQLHighlighter::ScanToken() {
    switch (fRange) {
    case rsComment:
        CommentRule();
        break;
    case rsString:
        StringRule();
        break;
    default:
        ScanCurrentChar();
    }
}

// Takes one word and gives it the kind found in the dictionary, or tkIdentifier. The first
// character bound here is a letter or "_", which is part of every identifier set, so Length is at
// least 1 and the scan moves on. VariableProc also calls this for words that begin with "@@".
void TSrcSQLHighlighter::WordProc() {
    int Length = 0;
    fTokenID = static_cast<std::uint8_t>(IdentKind(LinePtr(Run), Length));
    // Run must be past the word before the comment check, so that ConsumeLine goes on from the end
    // of REM. Only the Oracle lists have words of kind tkComment, so no test of the dialect is
    // needed.
    Run += Length;
    // Oracle's REM and its abbreviations comment out the rest of the line.
    if (fTokenID == tkComment)
        ConsumeLine();
}

// The first character is known to be a digit and is taken at once; the loop then decides about
// each further one.
void TSrcSQLHighlighter::NumberProc() {
    fTokenID = tkNumber;
    ++Run;
    for (;;) {
        const unsigned char C = Current();
        // The look at the character after a dot keeps a double dot out of the number: "1.5" is a
        // single token, while "1..5" ends the first number after "1" and leaves the dots to
        // SymbolProc.
        const bool Continues = (C >= '0' && C <= '9') || C == '-' || (C == '.' && At(Run + 1) != '.');
        if (!Continues)
            return;
        ++Run;
    }
}

// Reached only with no string open, so StringRule takes this quote as an opening one.
void TSrcSQLHighlighter::QuoteProc() {
    StringRule();
}

// Scans both a string that opens here and one continued from an earlier line. A doubled quote
// needs no special case: 'it''s' is read as 'it' and then 's', two string tokens side by side that
// look like one. Every dialect lets the string run on over line ends until a closing quote is
// found.
void TSrcSQLHighlighter::StringRule() {
    // The end of the line inside an open string: the line-end kind is reported and fRange is kept,
    // so the string goes on in the next line. An empty line takes this path as well.
    if (Current() == 0) {
        fTokenID = tkNull;
        return;
    }
    fTokenID = tkString;
    // A continued string whose closing quote is the first character of the line. The general path
    // below would step over that quote as if it opened the string, and so miss the end. The test
    // of fRange tells it from an opening quote in the same column.
    if (Run == 0 && fRange == rsString && Current() == '\'') {
        ++Run;
        fRange = rsNone;
        return;
    }
    // Set before the loop, because only a closing quote resets it; if the line ends first, the
    // next line resumes the string. The step after it passes the opening quote or, on a continued
    // line, the first character of the text.
    fRange = rsString;
    ++Run;
    while (!AtLineBreak(Run)) {
        const unsigned char C = Current();
        ++Run;
        // MySQL escapes a quote with a backslash; the quote at Run - 1 has the token's first character or a
        // later one before it.
        if (C == '\'' && !(fDialect == sqlMySQL && At(Run - 2) == '\\')) {
            // With MySQL, 'a\'b' reaches this only at the last quote, since the middle one follows
            // a backslash. In the other dialects the same text closes at the middle quote.
            fRange = rsNone;
            return;
        }
    }
}

// Unlike the single-quoted kind, this string ends with its line at the latest: fRange is never
// set, so nothing is carried over. The rule is the same in all dialects.
void TSrcSQLHighlighter::DoubleQuoteProc() {
    fTokenID = tkString;
    ++Run;
    while (!AtLineBreak(Run)) {
        const unsigned char C = Current();
        const unsigned char After = At(Run + 1);
        // Must come before the test for a closing quote, because the first half of a doubled quote
        // looks like one. In "a""b" the middle pair is skipped as a unit and the string closes at
        // the last quote; \" is passed in the same way.
        if ((C == '\\' || C == '"') && After == '"') {
            Run += 2;
            continue;
        }
        ++Run;
        if (C == '"')
            return;
    }
}

// Handles ":" and "@", whose meaning depends on the dialect: the start of a word from the
// dictionary, a plain symbol, or the start of a variable. The three cases are tried in that order.
void TSrcSQLHighlighter::VariableProc() {
    const unsigned char Prefix = Current();
    // Sends "@@ERROR" and the like to the dictionary, where they are functions; unlisted ones
    // become identifiers. The third character is checked so that a bare "@@" does not pass for a
    // word.
    if (Prefix == '@' && fDialect == sqlMSSQL7 && At(Run + 1) == '@' && IsIdentChar(At(Run + 2))) {
        WordProc();
        return;
    }
    // "@" is a symbol in MySQL and Oracle and begins a variable elsewhere. ":" is the reverse
    // case: it begins a variable only in Oracle and Ingres. So ":id" is one variable token in
    // Oracle, but a symbol followed by an identifier in Interbase.
    const bool IsSymbol =
        Prefix == '@' ? fDialect == sqlMySQL || fDialect == sqlOracle : fDialect != sqlOracle && fDialect != sqlIngres;
    if (IsSymbol) {
        SymbolProc();
        return;
    }
    // The prefix belongs to the token, and a prefix with no identifier character after it is still
    // a variable, one character long.
    fTokenID = tkVariable;
    ++Run;
    while (IsIdentChar(Current()))
        ++Run;
}

// Two dashes make the rest of the line a comment in every dialect. The dashes are not skipped
// here, since ConsumeLine starts at Run and takes them along.
void TSrcSQLHighlighter::MinusProc() {
    if (At(Run + 1) == '-')
        ConsumeLine();
    else
        SymbolProc();
}

// Tells a block comment, "/=" and a single "/" apart by the next character. The comment state is
// set before the text is consumed, because ConsumeComment clears it when the comment closes on the
// same line; the other order would leave a finished comment open.
void TSrcSQLHighlighter::SlashProc() {
    const unsigned char After = At(Run + 1);
    if (After == '*') {
        Run += 2;
        fTokenID = tkComment;
        fRange = rsComment;
        ConsumeComment();
        return;
    }
    fTokenID = tkSymbol;
    Run += After == '=' ? 2 : 1;
}

// Takes the longest symbol it knows. Run is advanced first, so Current() in the test below is
// already the second character; at the end of a line that is the terminator, which no set
// contains, and the symbol stays one character long.
void TSrcSQLHighlighter::OperatorProc() {
    const unsigned char First = Current();
    fTokenID = tkSymbol;
    ++Run;
    if (!OperatorContinuations(First).Contains(Current()))
        return;
    // Kept before Run moves on, because the three-character check needs it while Current() then
    // shows the third character.
    const unsigned char Second = Current();
    ++Run;
    // Only "<<" can grow to three characters: "<<=" is read as "<", then "<" from the set of
    // continuations, then "=" here.
    if (First == '<' && Second == '<' && Current() == '=')
        ++Run;
}

void TSrcSQLHighlighter::HashProc() {
    // A MySQL comment line: an empty token opens the comment, which the comment rule then takes whole.
    if (fDialect == sqlMySQL && Run == 0) {
        // Run is left where it is, so "#" is still the current character when the next call of
        // ScanToken finds rsComment and goes to CommentRule. That routine recognizes the "#",
        // takes the line and puts fRange back. Further along a line, or in another dialect, "#" is
        // an unknown character.
        fTokenID = tkComment;
        fRange = rsComment;
        return;
    }
    UnknownProc();
}

void TSrcSQLHighlighter::ConsumeComment() {
    while (!AtLineBreak(Run)) {
        if (LookingAt("*/")) {
            Run += 2;
            fRange = rsNone;
            return;
        }
        ++Run;
    }
}

// Sets the kind itself, so callers may come with any kind or none. fRange is not touched, which
// makes this the form for comments that end with their line; a caller that has set a range must
// reset it.
void TSrcSQLHighlighter::ConsumeLine() {
    fTokenID = tkComment;
    while (!AtLineBreak(Run))
        ++Run;
}

// Continues an open comment from Run to its end or the end of the line, whichever comes first.
void TSrcSQLHighlighter::CommentRule() {
    // The line break is scanned as usual and fRange is left open. Without this, a line with
    // nothing left to consume would give an empty comment token instead of its end.
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    fTokenID = tkComment;
    // Completes what HashProc began in MySQL. The range is cleared by hand, since ConsumeLine
    // leaves it alone and the next line would otherwise be scanned as a comment.
    if (fDialect == sqlMySQL && Current() == '#') {
        ConsumeLine();
        fRange = rsNone;
        return;
    }
    ConsumeComment();
}

// Both properties are written through their setters, so a value assigned by name rebuilds the
// dictionary just as a direct call does, and an unchanged dialect is ignored in the same way.
QUILL_PUBLISHED(TSrcSQLHighlighter,
                Property("SQLDialect", &TSrcSQLHighlighter::SQLDialect, &TSrcSQLHighlighter::SetSQLDialect),
                Property("TableNames", &TSrcSQLHighlighter::TableNames, &TSrcSQLHighlighter::SetTableNames));

namespace {
// The initializer is there for its effect, registering the class and its attribute table; nothing
// reads the number, hence the attribute against unused warnings. It stands after the constants
// above, so the weight tables are ready by the time it runs.
[[maybe_unused]] const int SQLRegistration =
    RegisterScannerClass(TSrcSQLHighlighter::StaticClass(), TSrcSQLHighlighter::AttributeTable());
}
