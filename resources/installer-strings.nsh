; The installer's own words, in each language it speaks; the pages' other texts are NSIS's own.
; The names are the program's own (its VERSIONINFO and desktop entry).

LangString ProductName ${LANG_ENGLISH} "Score Helper"
LangString ProductName ${LANG_SIMPCHINESE} "成绩统计辅助工具"
LangString Publisher ${LANG_ENGLISH} "the Score Helper authors"
LangString Publisher ${LANG_SIMPCHINESE} "Score Helper 作者"
LangString ShortcutComment ${LANG_ENGLISH} "The coursework score a target total needs, for one student or a whole class table"
LangString ShortcutComment ${LANG_SIMPCHINESE} "计算达到目标总分所需的平时成绩，可逐个计算，也可计算整张班级成绩表"
LangString ClassTable ${LANG_ENGLISH} "Class table"
LangString ClassTable ${LANG_SIMPCHINESE} "班级成绩表"
LangString NeedsAdministrator ${LANG_ENGLISH} "Installing for all users needs an administrator. Run the installer as administrator, or without /ALLUSERS to install for yourself alone."
LangString NeedsAdministrator ${LANG_SIMPCHINESE} "为所有用户安装需要管理员权限。请以管理员身份运行安装程序，或者不加 /ALLUSERS，只为自己安装。"
LangString un.NeedsAdministrator ${LANG_ENGLISH} "Score Helper is installed for all users: uninstalling it needs an administrator."
LangString un.NeedsAdministrator ${LANG_SIMPCHINESE} "成绩统计辅助工具是为所有用户安装的，卸载需要管理员权限。"

; The installer's file properties, as the program's own.
!define VI_COMPANY_EN "the Score Helper authors"
!define VI_COMPANY_ZH "Score Helper 作者"
!define VI_DESCRIPTION_EN "Score Helper setup"
!define VI_DESCRIPTION_ZH "成绩统计辅助工具 安装程序"
!define VI_COPYRIGHT_EN "Copyright (c) the Score Helper authors. MIT License."
!define VI_COPYRIGHT_ZH "版权所有 (c) Score Helper 作者。MIT 许可证。"
!define VI_PRODUCT_EN "Score Helper"
!define VI_PRODUCT_ZH "成绩统计辅助工具"
