; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer, made by scripts/windows-installer with makensis:
; makensis -DVERSION=x.y -DVERSION_QUAD=x.y.0.0 -DSTAGE=folder -DICON=varnel.ico -DOUTFILE=setup.exe installer.nsi
; STAGE holds varnel.exe, varnel-cli.exe, LICENSE.txt and README.txt.
; For the user who runs it, without administrator rights: %LOCALAPPDATA%\Programs\Varnel and keys
; under HKCU. With /AllUsers, and only where the installer runs with administrator rights:
; Program Files and HKLM. /S installs without a question; /D=folder (last) puts it elsewhere.
; The uninstaller takes away exactly what this made and leaves the user's journals.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestDPIAware true

!include LogicLib.nsh
!include FileFunc.nsh
!include MUI2.nsh

!define PRODUCT Varnel
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnel"
; The Explorer verb, for every file and for folders. MultiSelectModel Player keeps it in the menu
; however many are selected (Explorer hides a plain verb past 15), and it starts varnel.exe once
; per item: the first start's window takes the others' paths.
!define FILE_VERB "Software\Classes\*\shell\Varnel"
!define FOLDER_VERB "Software\Classes\Directory\shell\Varnel"
!define SHORTCUT "$SMPROGRAMS\Varnel.lnk"

Var UserData  ; the user's own folder of journals, which installs and uninstalls leave alone

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 ProductName "${PRODUCT}"
VIAddVersionKey /LANG=0 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileDescription "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 LegalCopyright "GNU General Public License, version 3 or later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\varnel.exe"
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(KeptData)"

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a system in neither; the system's own is chosen by itself.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Korean"

LangString Verb ${LANG_ENGLISH} "Rename with Varnel"
LangString Verb ${LANG_KOREAN} "Varnel로 이름 바꾸기"
LangString AllUsersNeedsAdmin ${LANG_ENGLISH} \
  "Installing for all users needs administrator rights. Run the installer as administrator, or without /AllUsers to install for yourself."
LangString AllUsersNeedsAdmin ${LANG_KOREAN} \
  "모든 사용자용 설치에는 관리자 권한이 필요합니다. 설치 프로그램을 관리자 권한으로 실행하거나, /AllUsers 없이 실행해 나만 쓰도록 설치하세요."
LangString KeptData ${LANG_ENGLISH} \
  "Varnel will be removed from $INSTDIR. Your journals of renames stay in $UserData; delete that folder to remove them too."
LangString KeptData ${LANG_KOREAN} \
  "$INSTDIR에서 Varnel을 제거합니다. 이름 바꾸기 작업 기록은 $UserData에 남습니다. 함께 지우려면 그 폴더를 삭제하세요."

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${If} ${Errors}
    SetShellVarContext current
    ${If} $INSTDIR == ""
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
  ${Else}
    UserInfo::GetAccountType
    Pop $R2
    ${If} $R2 != "Admin"
      MessageBox MB_OK|MB_ICONSTOP "$(AllUsersNeedsAdmin)" /SD IDOK
      SetErrorLevel 5  ; ERROR_ACCESS_DENIED
      Quit
    ${EndIf}
    SetShellVarContext all
    ${If} $INSTDIR == ""
      StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${EndIf}
  ${EndIf}
FunctionEnd

; A verb under root: its name, icon, selection model and command.
!macro WriteVerb KEY
  WriteRegStr SHCTX "${KEY}" "MUIVerb" "$(Verb)"
  WriteRegStr SHCTX "${KEY}" "Icon" '"$INSTDIR\varnel.exe",0'
  WriteRegStr SHCTX "${KEY}" "MultiSelectModel" "Player"
  WriteRegStr SHCTX "${KEY}\command" "" '"$INSTDIR\varnel.exe" "%1"'
!macroend

Section
  SetOutPath "$INSTDIR"
  File "${STAGE}\varnel.exe"
  File "${STAGE}\varnel-cli.exe"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\varnel.exe"
  !insertmacro WriteVerb "${FILE_VERB}"
  !insertmacro WriteVerb "${FOLDER_VERB}"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\varnel.exe",0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The uninstaller undoes the install it sits in: an all-users one when HKLM names its folder.
Function un.onInit
  SetShellVarContext current
  StrCpy $UserData "$LOCALAPPDATA\varnel"
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == $INSTDIR
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section Uninstall
  DetailPrint "$(KeptData)"
  Delete "${SHORTCUT}"
  DeleteRegKey SHCTX "${FILE_VERB}"
  DeleteRegKey SHCTX "${FOLDER_VERB}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  Delete "$INSTDIR\varnel.exe"
  Delete "$INSTDIR\varnel-cli.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: what the user put there stays.
  RMDir "$INSTDIR"
SectionEnd
