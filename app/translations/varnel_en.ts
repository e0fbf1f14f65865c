<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ko_KR">
<context>
    <name>varnel::CaptionBar</name>
    <message>
        <source>이전 크기로(&amp;R)</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>최소화(&amp;N)</source>
        <translation>Mi&amp;nimise</translation>
    </message>
    <message>
        <source>최대화(&amp;X)</source>
        <translation>Ma&amp;ximise</translation>
    </message>
    <message>
        <source>닫기(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>이동(&amp;M)</source>
        <translation>&amp;Move</translation>
    </message>
    <message>
        <source>크기 조정(&amp;S)</source>
        <translation>&amp;Size</translation>
    </message>
    <message>
        <source>최소화</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>최대화</source>
        <translation>Maximise</translation>
    </message>
    <message>
        <source>이전 크기로</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>닫기</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>varnel::FileListModel</name>
    <message>
        <source>파일명</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>상태</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>현재 이름</source>
        <translation>Current name</translation>
    </message>
    <message>
        <source>폴더</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>varnel::GridMenu</name>
    <message>
        <source>파일명으로 정렬(&amp;S)</source>
        <translation>&amp;Sort by file name</translation>
    </message>
    <message>
        <source>위로 이동(&amp;U)</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>아래로 이동(&amp;D)</source>
        <translation>Move &amp;down</translation>
    </message>
</context>
<context>
    <name>varnel::MainWindow</name>
    <message>
        <source>Varnel %1 · 파일 이름을 한 번에 바꿉니다</source>
        <translation>Varnel %1 · renames many files at once</translation>
    </message>
    <message>
        <source>Varnel %1

여러 파일의 이름을 한 번에 바꾸는 프로그램입니다.
파일이나 폴더를 창에 끌어다 놓고 새 이름을 만든 다음 &quot;바꾼 파일명 적용&quot;을 누르세요.
이미 있는 파일은 덮어쓰지 않으며, 처음 이름은 언제든 되돌릴 수 있습니다.</source>
        <translation>Varnel %1

A program that gives many files new names at once.
Drop files or folders onto the window, make their new names, then press "Apply names".
No existing file is ever overwritten, and the original names can always be brought back.</translation>
    </message>
    <message>
        <source>찾을 문자열에  * ?  사용가능</source>
        <translation>Find text may use  * ?</translation>
    </message>
    <message>
        <source>찾을 문자열</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>바꿀 문자열</source>
        <translation>Replace by</translation>
    </message>
    <message>
        <source>삽입 문자열</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>숫자 자리수</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>삭제 하기</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>앞에 숫자 붙이기</source>
        <translation>Number in front</translation>
    </message>
    <message>
        <source>뒤에 숫자 붙이기</source>
        <translation>Number at end</translation>
    </message>
    <message>
        <source>파일명 변경을 취소했습니다.</source>
        <translation>Renaming cancelled.</translation>
    </message>
    <message>
        <source>모든 파일이 원래 이름 그대로입니다.</source>
        <translation>Every file has its old name, kept or given back.</translation>
    </message>
    <message numerus="yes">
        <source>파일 %2개 중 %1개가 새 이름으로 바뀌었습니다. 다시 적용하면 나머지를 바꿉니다.</source>
        <translation>
            <numerusform>%1 of %2 files has its new name; apply again to rename the rest.</numerusform>
            <numerusform>%1 of %2 files have their new names; apply again to rename the rest.</numerusform>
        </translation>
    </message>
    <message>
        <source>%2개 중 %1개 바꿈 (Esc: 취소)</source>
        <translation>%1 of %2 renamed (Esc: cancel)</translation>
    </message>
    <message>
        <source>바꾼 파일명 적용</source>
        <translation>Apply names</translation>
    </message>
    <message>
        <source>원본 파일명으로 되돌리기</source>
        <translation>Back to the original names</translation>
    </message>
    <message>
        <source>바꾸기</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>앞에 삽입</source>
        <translation>In front</translation>
    </message>
    <message>
        <source>뒤에 삽입</source>
        <translation>At end</translation>
    </message>
    <message>
        <source>확장자 있을 시 . 기준으로 붙이기</source>
        <translation>Number at the extension's dot</translation>
    </message>
    <message>
        <source>확장자 있을 시 . 기준으로 삽입</source>
        <translation>Insert at the extension's dot</translation>
    </message>
    <message>
        <source>리스트 초기화</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>숫자 [0123456789] 삭제 하기</source>
        <translation>Delete digits [0123456789]</translation>
    </message>
    <message>
        <source>삭제완료</source>
        <translation>Deleted.</translation>
    </message>
    <message>
        <source>파일명 변경을 완료했습니다.</source>
        <translation>The new names have been applied.</translation>
    </message>
    <message>
        <source>바꾼 파일이 없습니다. 새 이름이 모두 지금 이름과 같습니다.</source>
        <translation>No file was renamed: every new name is the file&apos;s current name.</translation>
    </message>
    <message>
        <source>파일명을 바꾸지 못했습니다.</source>
        <translation>No file was renamed.</translation>
    </message>
    <message>
        <source>작업 기록을 쓸 수 없어 파일명을 바꾸지 않았습니다.</source>
        <translation>No name was changed: the journal of this batch could not be written.</translation>
    </message>
    <message>
        <source>작업 기록을 쓸 수 없어 파일명을 바꾸지 않았습니다.
작업 기록 폴더: %1</source>
        <translation>No name was changed: the journal of this batch could not be written.
Journal folder: %1</translation>
    </message>
    <message>
        <source>바꾸기 완료</source>
        <translation>Replaced.</translation>
    </message>
    <message numerus="yes">
        <source>%1개 중 %2개 실패 예정: %3</source>
        <translation>
            <numerusform>%2 of %1 name would fail: %3</numerusform>
            <numerusform>%2 of %1 names would fail: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1개 중 %2개 이름 바꾸기 실패 (X)</source>
        <translation>
            <numerusform>%2 of %1 rename failed (X)</numerusform>
            <numerusform>%2 of %1 renames failed (X)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, 임시 이름에 남은 파일 %1개</source>
        <translation>
            <numerusform>, %1 file left at a temporary name</numerusform>
            <numerusform>, %1 files left at a temporary name</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%2개 중 %1개의 이름을 바꾸지 못했습니다. 해당 행에 X 표시가 있습니다.</source>
        <translation>
            <numerusform>%1 of %2 renames failed; its row is marked X.</numerusform>
            <numerusform>%1 of %2 renames failed; their rows are marked X.</numerusform>
        </translation>
    </message>
    <message>
        <source>접두사</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>시작 번호</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>접미사</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>파일 목록</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Varnel 정보</source>
        <translation>About Varnel</translation>
    </message>
    <message>
        <source>메뉴 키 또는 Shift+F10: 창 메뉴</source>
        <translation>Menu key or Shift+F10: window menu</translation>
    </message>
    <message>
        <source>마지막 적용 되돌리기</source>
        <translation>Undo the last apply</translation>
    </message>
    <message>
        <source>멈추는 중…</source>
        <translation>Stopping…</translation>
    </message>
    <message>
        <source>되돌릴 적용이 없습니다.</source>
        <translation>There is no apply to undo.</translation>
    </message>
    <message>
        <source>적용한 파일명 변경을 모두 되돌렸습니다.</source>
        <translation>Every apply has been undone.</translation>
    </message>
    <message>
        <source>작업 기록을 읽을 수 없어 되돌리지 않았습니다:
%1</source>
        <translation>Nothing was undone: this journal cannot be read:
%1</translation>
    </message>
    <message>
        <source>마지막 적용을 되돌릴까요?
파일 %1개의 이름을 원래대로 되돌립니다.</source>
        <translation>Undo the last apply?
%1 files will be renamed back.</translation>
    </message>
    <message>
        <source>%1에 파일명 변경이 중단되었습니다: 파일 %3개 중 %2개의 이름이 바뀌었습니다. 되돌릴까요?</source>
        <translation>Renaming was interrupted on %1: %2 of %3 files have new names. Undo?</translation>
    </message>
    <message>
        <source>%2개 중 %1개 되돌림 (Esc: 취소)</source>
        <translation>%1 of %2 renamed back (Esc: cancel)</translation>
    </message>
    <message>
        <source>끝나면 파일 %1개를 추가합니다</source>
        <translation>%1 files to add when it ends</translation>
    </message>
    <message>
        <source>되돌리기를 취소했습니다.
되돌린 파일은 그대로 두었습니다.</source>
        <translation>Undo cancelled.
The files renamed back keep their old names.</translation>
    </message>
    <message>
        <source>적용을 되돌렸습니다.</source>
        <translation>The apply has been undone.</translation>
    </message>
    <message>
        <source>적용을 되돌렸습니다.
파일 %1개는 되돌리지 못했습니다.</source>
        <translation>The apply has been undone.
%1 files could not be renamed back.</translation>
    </message>
</context>
<context>
    <name>varnel::RowReasons</name>
    <message>
        <source>X: %1</source>
        <translation>X: %1</translation>
    </message>
    <message>
        <source>X: 마지막 적용 때 이 자리에 있던 파일의 표시</source>
        <translation>X: marked by the last apply, for the file then in this row</translation>
    </message>
    <message>
        <source>현재 이름: %1</source>
        <translation>Current name: %1</translation>
    </message>
    <message>
        <source>폴더: %1</source>
        <translation>Folder: %1</translation>
    </message>
</context>
</TS>
