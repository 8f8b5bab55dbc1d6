; The Windows installer, built by scripts/package with NSIS's makensis:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.2.3 -DSTAGE=<folder of the zip's files> -DOUTFILE=<setup.exe> installer.nsi
; For the user alone by default, so no administrator is needed: into
; %LOCALAPPDATA%\Programs\ScoreHelper, the Start menu, "Open with" for class tables and the
; list of installed apps, all under HKCU. /ALLUSERS (as administrator) does the same for the
; whole machine, under HKLM and Program Files. /S is silent, /D=FOLDER picks the folder.
; The uninstaller removes what this wrote and nothing else.

Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include LogicLib.nsh
!include FileFunc.nsh
!include MUI2.nsh

!ifndef VERSION | STAGE | OUTFILE
  !error "VERSION, STAGE and OUTFILE are defined by scripts/package"
!endif

!define APP_KEY "ScoreHelper"
!define EXE "ScoreHelper.exe"
!define PROGID "ScoreHelper.ClassTable"
!define CLASSES "Software\Classes"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_KEY}"
!define USER_DEFAULT_DIR "$LOCALAPPDATA\Programs\${APP_KEY}"
; The shortcut's names in every language: another language's install or uninstall finds it too.
!define SHORTCUT_EN "Score Helper.lnk"
!define SHORTCUT_ZH "成绩统计辅助工具.lnk"

; VERSIONINFO wants four numbers.
!searchparse /noerrors "${VERSION}.0.0.0" "" V1 "." V2 "." V3 "."
!ifndef V3
  !define V3 0
!endif
!ifndef V2
  !define V2 0
!endif

Name "$(ProductName)"
BrandingText "$(ProductName) ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "${USER_DEFAULT_DIR}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${__FILEDIR__}/scorehelper.ico"
!define MUI_UNICON "${__FILEDIR__}/scorehelper.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the one for a Windows in any other language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"
!include "${__FILEDIR__}/installer-strings.nsh"

VIProductVersion "${V1}.${V2}.${V3}.0"
VIFileVersion "${V1}.${V2}.${V3}.0"
!macro VersionKeys LANG COMPANY DESCRIPTION COPYRIGHT PRODUCT
  VIAddVersionKey /LANG=${LANG} "CompanyName" "${COMPANY}"
  VIAddVersionKey /LANG=${LANG} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "InternalName" "ScoreHelper-setup"
  VIAddVersionKey /LANG=${LANG} "LegalCopyright" "${COPYRIGHT}"
  VIAddVersionKey /LANG=${LANG} "OriginalFilename" "ScoreHelper-${VERSION}-setup.exe"
  VIAddVersionKey /LANG=${LANG} "ProductName" "${PRODUCT}"
  VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
!macroend
!insertmacro VersionKeys ${LANG_ENGLISH} "${VI_COMPANY_EN}" "${VI_DESCRIPTION_EN}" "${VI_COPYRIGHT_EN}" "${VI_PRODUCT_EN}"
!insertmacro VersionKeys ${LANG_SIMPCHINESE} "${VI_COMPANY_ZH}" "${VI_DESCRIPTION_ZH}" "${VI_COPYRIGHT_ZH}" "${VI_PRODUCT_ZH}"

; Every file installed, once for the installer and once for the uninstaller: the zip's files.
!macro EachFile DO
  !insertmacro ${DO} "${EXE}"
  !insertmacro ${DO} "scorecalc.exe"
  !insertmacro ${DO} "README.txt"
  !insertmacro ${DO} "LICENSE.txt"
  !insertmacro ${DO} "licenses\Song-font-OFL.txt"
  !insertmacro ${DO} "licenses\zlib.txt"
  !insertmacro ${DO} "licenses\expat.txt"
  !insertmacro ${DO} "licenses\mingw-w64.txt"
!macroend
!macro InstallFile NAME
  File "/oname=${NAME}" "${STAGE}\${NAME}"
!macroend
!macro RemoveFile NAME
  Delete "$INSTDIR\${NAME}"
!macroend

; The class tables the window computes, as its open dialog names them (.tsv is no type Windows knows).
!macro EachType DO
  !insertmacro ${DO} ".csv"
  !insertmacro ${DO} ".txt"
  !insertmacro ${DO} ".xlsx"
  !insertmacro ${DO} ".xls"
!macroend
; "Open with" offers the program for the type; the type's own default stays whatever it was.
!macro OfferForType EXT
  WriteRegStr SHCTX "${CLASSES}\Applications\${EXE}\SupportedTypes" "${EXT}" ""
  WriteRegNone SHCTX "${CLASSES}\${EXT}\OpenWithProgids" "${PROGID}"
!macroend
; Our value only; the key goes only when nothing else is left in it.
!macro WithdrawFromType EXT
  DeleteRegValue SHCTX "${CLASSES}\${EXT}\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty SHCTX "${CLASSES}\${EXT}\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "${CLASSES}\${EXT}"
!macroend

Var AllUsers  ; "1" for a machine-wide install

; /ALLUSERS, for an administrator: the machine's folders and HKLM (SHCTX follows the context).
; The uninstaller of the machine's install knows it by its folder, however it was started.
!macro TakeInstallMode UN
  StrCpy $AllUsers ""
  ${${UN}GetParameters} $0
  ClearErrors
  ${${UN}GetOptions} $0 "/ALLUSERS" $1
  ${IfNot} ${Errors}
    StrCpy $AllUsers "1"
  ${EndIf}
  !if "${UN}" == "un."
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $1 == $INSTDIR
      StrCpy $AllUsers "1"
    ${EndIf}
  !endif
  ${If} $AllUsers == "1"
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
      MessageBox MB_ICONSTOP "$(${UN}NeedsAdministrator)" /SD IDOK
      SetErrorLevel 740  ; ERROR_ELEVATION_REQUIRED
      Quit
    ${EndIf}
    SetShellVarContext all
  ${EndIf}
!macroend

Function .onInit
  ; Before the context changes what $LOCALAPPDATA is: the folder InstallDir gives by default,
  ; which /D= replaces.
  StrCpy $R0 "$INSTDIR"
  StrCpy $R1 "${USER_DEFAULT_DIR}"
  !insertmacro TakeInstallMode ""
  ${If} $R0 == $R1
    ; An update goes where the last install went.
    ReadRegStr $R2 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R2 != ""
      StrCpy $INSTDIR "$R2"
    ${ElseIf} $AllUsers == "1"
      StrCpy $INSTDIR "$PROGRAMFILES\${APP_KEY}"
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro TakeInstallMode "un."
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  CreateDirectory "$INSTDIR\licenses"
  !insertmacro EachFile InstallFile
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Started from the menu, the program's open dialog begins in the user's documents rather
  ; than among its own files.
  Delete "$SMPROGRAMS\${SHORTCUT_EN}"
  Delete "$SMPROGRAMS\${SHORTCUT_ZH}"
  SetOutPath "$DOCUMENTS"
  CreateShortcut "$SMPROGRAMS\$(ProductName).lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0 SW_SHOWNORMAL "" "$(ShortcutComment)"
  SetOutPath "$INSTDIR"

  ; The window takes the files named on its command line as class tables.
  WriteRegStr SHCTX "${CLASSES}\Applications\${EXE}" "FriendlyAppName" "$(ProductName)"
  WriteRegStr SHCTX "${CLASSES}\Applications\${EXE}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
  WriteRegStr SHCTX "${CLASSES}\${PROGID}" "" "$(ClassTable)"
  WriteRegStr SHCTX "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
  !insertmacro EachType OfferForType

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "$(ProductName)"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "$(Publisher)"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  IntFmt $1 "0x%08X" $1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $1

  ; Explorer reads the new "Open with" entries now rather than at the next sign-in.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'  ; SHCNE_ASSOCCHANGED
SectionEnd

Section Uninstall
  !insertmacro EachFile RemoveFile
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR\licenses"
  ; Only when empty: a file the user put there stays, and so does its folder.
  RMDir "$INSTDIR"
  ${If} $AllUsers != "1"
  ${AndIf} "$INSTDIR" == "${USER_DEFAULT_DIR}"
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}

  Delete "$SMPROGRAMS\${SHORTCUT_EN}"
  Delete "$SMPROGRAMS\${SHORTCUT_ZH}"

  DeleteRegKey SHCTX "${CLASSES}\Applications\${EXE}"
  DeleteRegKey SHCTX "${CLASSES}\${PROGID}"
  !insertmacro EachType WithdrawFromType
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  ; Last: while it is there, the uninstall can be run again.
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"

  ; This runs from NSIS's copy in the temporary folder, which NSIS has Windows delete at the
  ; next start, the folder before the copy in it; asked again, it goes after the copy.
  ${If} $EXEDIR != $INSTDIR
    RMDir /REBOOTOK "$EXEDIR"
  ${EndIf}
SectionEnd
