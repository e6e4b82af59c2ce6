<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>ShownText</name>
    <message>
        <source>ﾌｧｲﾙが見つかりません</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Scranbleでエラーが発生しました</source>
        <translation>The package could not be descrambled</translation>
    </message>
    <message>
        <source>UnLha32.DLL でエラーが発生しました</source>
        <translation>The package could not be unpacked</translation>
    </message>
    <message>
        <source>PackageKey: the key needs at least two characters</source>
        <translation>PackageKey: the key needs at least two characters</translation>
    </message>
    <message>
        <source>セッションのリストを取得できません</source>
        <translation>No list of games could be had from that address</translation>
    </message>
    <message>
        <source>メッセージ形式が不正です</source>
        <translation>The message has the wrong form</translation>
    </message>
    <message>
        <source>現在 TDXPlay コンポーネントは接続していません</source>
        <translation>Not connected to a game</translation>
    </message>
    <message>
        <source>This session needs a password</source>
        <translation>This session needs a password</translation>
    </message>
    <message>
        <source>The session password is wrong</source>
        <translation>The session password is wrong</translation>
    </message>
    <message>
        <source>Too many wrong passwords from this address: try again in a minute</source>
        <translation>Too many wrong passwords from this address: try again in a minute</translation>
    </message>
    <message>
        <source>&apos;%1&apos; のﾃﾞｰﾀ型が不正です</source>
        <translation>The setting &apos;%1&apos; has the wrong type</translation>
    </message>
    <message>
        <source>&apos;%1&apos; の取得に失敗しました</source>
        <translation>The setting &apos;%1&apos; could not be read</translation>
    </message>
    <message>
        <source>&apos;%1&apos; の設定に失敗しました</source>
        <translation>The setting &apos;%1&apos; could not be saved</translation>
    </message>
</context>
<context>
    <name>TAdditionControls</name>
    <message>
        <source>Classic screen</source>
        <translation>Classic screen</translation>
    </message>
    <message>
        <source>The battle screen exactly as the game always drew it: every screen addition below is off while this is on</source>
        <translation>The battle screen exactly as the game always drew it: every screen addition below is off while this is on</translation>
    </message>
    <message>
        <source>Widescreen</source>
        <translation>Widescreen</translation>
    </message>
    <message>
        <source>Widen the view to the window&apos;s shape</source>
        <translation>Widen the view to the window&apos;s shape</translation>
    </message>
    <message>
        <source>Render scale</source>
        <translation>Render scale</translation>
    </message>
    <message>
        <source>Draw the 3D view at fewer pixels on a slow machine</source>
        <translation>Draw the 3D view at fewer pixels on a slow machine</translation>
    </message>
    <message>
        <source>Smooth motion</source>
        <translation>Smooth motion</translation>
    </message>
    <message>
        <source>Draw at the screen&apos;s rate between the game&apos;s ticks</source>
        <translation>Draw at the screen&apos;s rate between the game&apos;s ticks</translation>
    </message>
    <message>
        <source>Tactical display</source>
        <translation>Tactical display</translation>
    </message>
    <message>
        <source>A bearing ring and a plot of what the boat senses</source>
        <translation>A bearing ring and a plot of what the boat senses</translation>
    </message>
    <message>
        <source>Contact arrows</source>
        <translation>Contact arrows</translation>
    </message>
    <message>
        <source>Arrows at the edge toward contacts out of view</source>
        <translation>Arrows at the edge toward contacts out of view</translation>
    </message>
    <message>
        <source>Distinct markers</source>
        <translation>Distinct markers</translation>
    </message>
    <message>
        <source>Own and enemy weapons, boats and decoys told apart</source>
        <translation>Own and enemy weapons, boats and decoys told apart</translation>
    </message>
    <message>
        <source>Event list</source>
        <translation>Event list</translation>
    </message>
    <message>
        <source>Hits, losses and warnings as short lines</source>
        <translation>Hits, losses and warnings as short lines</translation>
    </message>
    <message>
        <source>Readable outcome</source>
        <translation>Readable outcome</translation>
    </message>
    <message>
        <source>YOU WIN and YOU LOSE outlined over any picture</source>
        <translation>YOU WIN and YOU LOSE outlined over any picture</translation>
    </message>
    <message>
        <source>Battle summary</source>
        <translation>Battle summary</translation>
    </message>
    <message>
        <source>What happened, after each battle</source>
        <translation>What happened, after each battle</translation>
    </message>
    <message>
        <source>Pause menu</source>
        <translation>Pause menu</translation>
    </message>
    <message>
        <source>Esc pauses a battle against the computer</source>
        <translation>Esc pauses a battle against the computer</translation>
    </message>
    <message>
        <source>Gamepad</source>
        <translation>Gamepad</translation>
    </message>
    <message>
        <source>Steer with a gamepad as well as the keys</source>
        <translation>Steer with a gamepad as well as the keys</translation>
    </message>
    <message>
        <source>Master volume</source>
        <translation>Master volume</translation>
    </message>
    <message>
        <source>Effects volume</source>
        <translation>Effects volume</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Record every battle</source>
        <translation>Record every battle</translation>
    </message>
    <message>
        <source>Every battle is kept to be watched again</source>
        <translation>Every battle is kept to be watched again</translation>
    </message>
    <message>
        <source>Keep the last</source>
        <translation>Keep the last</translation>
    </message>
    <message>
        <source>Older replays are deleted</source>
        <translation>Older replays are deleted</translation>
    </message>
    <message>
        <source>Find games on the local network</source>
        <translation>Find games on the local network</translation>
    </message>
    <message>
        <source>List the servers nearby on the client page, and let a server you open be found</source>
        <translation>List the servers nearby on the client page, and let a server you open be found</translation>
    </message>
    <message>
        <source>Remember the last five addresses</source>
        <translation>Remember the last five addresses</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Original: the game&apos;s own texts. English: every text in plain English</source>
        <translation>Original: the game&apos;s own texts. English: every text in plain English</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Aids</source>
        <translation>Aids on screen</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Replays</source>
        <translation>Replays</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source> replays</source>
        <translation> replays</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Show each ship&apos;s figures</source>
        <translation>Show each ship&apos;s figures</translation>
    </message>
    <message>
        <source>Its picture and figures beside the ship lists</source>
        <translation>Its picture and figures beside the ship lists</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
</context>
<context>
    <name>TBattleHistoryView</name>
    <message>
        <source>Last battles</source>
        <translation>Last battles</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Ended</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Hits</translation>
    </message>
    <message>
        <source>Hull</source>
        <translation>Hull</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>TBattleSummaryDialog</name>
    <message>
        <source>After the battle</source>
        <translation>After the battle</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Shots</source>
        <translation>Shots</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Hits</translation>
    </message>
    <message>
        <source>Hull left</source>
        <translation>Hull left</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Won: the enemy was sunk by a torpedo</source>
        <translation>Won: the enemy was sunk by a torpedo</translation>
    </message>
    <message>
        <source>Won: the enemy was crushed below its crush depth</source>
        <translation>Won: the enemy was crushed below its crush depth</translation>
    </message>
    <message>
        <source>Won</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>Lost: sunk by a torpedo</source>
        <translation>Lost: sunk by a torpedo</translation>
    </message>
    <message>
        <source>Lost: crushed below the crush depth</source>
        <translation>Lost: crushed below the crush depth</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>Left the battle before it was decided</source>
        <translation>Left the battle before it was decided</translation>
    </message>
    <message>
        <source>The other player left or was lost</source>
        <translation>The other player left or was lost</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Player gone</source>
        <translation>Player gone</translation>
    </message>
    <message>
        <source>%1 (torpedo)</source>
        <translation>%1 (torpedo)</translation>
    </message>
    <message>
        <source>%1 (crushed)</source>
        <translation>%1 (crushed)</translation>
    </message>
    <message>
        <source>%1 against %2</source>
        <translation>%1 against %2</translation>
    </message>
    <message>
        <source>Network battle</source>
        <translation>Network battle</translation>
    </message>
    <message>
        <source>%1, network</source>
        <translation>%1, network</translation>
    </message>
    <message>
        <source>last stage</source>
        <translation>last stage</translation>
    </message>
    <message>
        <source>stage %1</source>
        <translation>stage %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>TClientPage</name>
    <message>
        <source>Games on the local network</source>
        <translation>Games on the local network</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Submarine</source>
        <translation>Submarine</translation>
    </message>
    <message>
        <source>Seat</source>
        <translation>Seat</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Player name</source>
        <translation>Player name</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Server address</translation>
    </message>
    <message>
        <source>if the server asks for one</source>
        <translation>if the server asks for one</translation>
    </message>
    <message>
        <source>Join Gamet</source>
        <translation>Join game</translation>
    </message>
    <message>
        <source>free</source>
        <translation>free</translation>
    </message>
    <message>
        <source>taken</source>
        <translation>taken</translation>
    </message>
    <message>
        <source>asked</source>
        <translation>asked</translation>
    </message>
    <message>
        <source>none</source>
        <translation>none</translation>
    </message>
    <message>
        <source>cannot look: %1</source>
        <translation>cannot look: %1</translation>
    </message>
    <message>
        <source>This server asks for a password: type it, then join</source>
        <translation>This server asks for a password: type it, then join</translation>
    </message>
    <message>
        <source>looking...</source>
        <translation>looking...</translation>
    </message>
    <message>
        <source>double-click one to join</source>
        <translation>double-click one to join</translation>
    </message>
    <message>
        <source>MultiPlay Client</source>
        <translation>Join a game</translation>
    </message>
</context>
<context>
    <name>TControlsPage</name>
    <message>
        <source>Controls</source>
        <translation>Controls</translation>
    </message>
</context>
<context>
    <name>TDockhand4fm</name>
    <message>
        <source>環境に複数のＤｉｒｅｃｔＸドライバーが存在します</source>
        <translation>This computer has more than one display driver</translation>
    </message>
    <message>
        <source>最適なドライバーを選択して下さい</source>
        <translation>Choose the one that suits best</translation>
    </message>
    <message>
        <source>使用するDirecXドライバ</source>
        <translation>Display driver to use</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TDockhandChatfm</name>
    <message>
        <source>%1 is Win  </source>
        <translation>%1 won</translation>
    </message>
    <message>
        <source>%1 is Lose </source>
        <translation>%1 lost</translation>
    </message>
    <message>
        <source>Nautilex Chat</source>
        <translation>Nautilex Chat</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Stage Select</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>Stage%1</source>
        <translation>Stage %1</translation>
    </message>
    <message>
        <source>Battle Start</source>
        <translation>Start battle</translation>
    </message>
    <message>
        <source>TCP/IPがサポートされていません</source>
        <translation>TCP/IP is not supported here</translation>
    </message>
    <message>
        <source>Session Not Found  Retry OK? </source>
        <translation>No game found at that address. Try again?</translation>
    </message>
    <message>
        <source>Session Connect</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>ConnectSession Canceled</source>
        <translation>Connecting was cancelled</translation>
    </message>
    <message>
        <source>Get Players Info Message [%1]</source>
        <translation>%1 is ready</translation>
    </message>
    <message>
        <source>ステージを選択して下さい</source>
        <translation>Choose a stage first</translation>
    </message>
    <message>
        <source>SETUP NetWorkGame</source>
        <translation>Setting up the network battle</translation>
    </message>
    <message>
        <source>Submarine Data not avairable</source>
        <translation>The submarine data is not available</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>Paused before the battle</translation>
    </message>
    <message>
        <source>Player Joined Game [%1]</source>
        <translation>%1 joined the game</translation>
    </message>
    <message>
        <source>Player Left Game [%1]</source>
        <translation>%1 left the game</translation>
    </message>
    <message>
        <source>Too many messages from %1: the excess is not shown</source>
        <translation>Too many messages from %1: the excess is not shown</translation>
    </message>
</context>
<context>
    <name>TLauncherPage</name>
    <message>
        <source>Choose a submarine</source>
        <translation>Choose a submarine</translation>
    </message>
</context>
<context>
    <name>TNautilexfm</name>
    <message>
        <source>The end of a battle cannot be heard:
%1

Every battle will count as lost.</source>
        <translation>The end of a battle cannot be heard:
%1

Every battle will count as lost.</translation>
    </message>
    <message>
        <source>The folder for the end of a battle was refused:
%1

Another program may have put it there. The launcher uses the private folder
%2
instead, and battles end as usual.</source>
        <translation>The folder for the end of a battle was refused:
%1

Another program may have put it there. The launcher uses the private folder
%2
instead, and battles end as usual.</translation>
    </message>
    <message>
        <source>The settings file is damaged (%2):
%1

It cannot be set aside (%3). No battle can start until it is removed.</source>
        <translation>The settings file is damaged (%2):
%1

It cannot be set aside (%3). No battle can start until it is removed.</translation>
    </message>
    <message>
        <source>The settings file was damaged (%2):
%1

It is kept as
%3
and a fresh one is used: the options are back at their defaults.</source>
        <translation>The settings file was damaged (%2):
%1

It is kept as
%3
and a fresh one is used: the options are back at their defaults.</translation>
    </message>
    <message>
        <source>The settings file may be read but not written:
%1

The options are shown as saved. No battle can start until the file may be written.</source>
        <translation>The settings file may be read but not written:
%1

The options are shown as saved. No battle can start until the file may be written.</translation>
    </message>
    <message>
        <source>The settings file cannot be opened (%2):
%1

No battle can start until it can.</source>
        <translation>The settings file cannot be opened (%2):
%1

No battle can start until it can.</translation>
    </message>
    <message>
        <source>Ver 1.05  </source>
        <translation>Version 1.05</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>The English texts cannot be loaded: the game&apos;s own texts stay.</source>
        <translation>The English texts cannot be loaded: the game&apos;s own texts stay.</translation>
    </message>
    <message>
        <source>Submarine not selected</source>
        <translation>Choose a submarine first</translation>
    </message>
    <message>
        <source>Submarine Data not avairable</source>
        <translation>The submarine data is not available</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>Paused before the battle</translation>
    </message>
    <message>
        <source>Error Player Name  or Submarine </source>
        <translation>Type a player name and choose a submarine</translation>
    </message>
    <message>
        <source>Error Player Name  or Submarine or IPaddress</source>
        <translation>Type a player name, choose a submarine and type the server&apos;s address</translation>
    </message>
    <message>
        <source>The replay&apos;s folder has a double quote in its name: it cannot be watched.</source>
        <translation>The replay&apos;s folder has a double quote in its name: it cannot be watched.</translation>
    </message>
    <message>
        <source>This replay cannot be watched: %1</source>
        <translation>This replay cannot be watched: %1</translation>
    </message>
</context>
<context>
    <name>TOptionsPage</name>
    <message>
        <source>グローシェーディング</source>
        <translation>Gouraud shading</translation>
    </message>
    <message>
        <source>光源</source>
        <translation>Light source</translation>
    </message>
    <message>
        <source>αブレンディング</source>
        <translation>Alpha blending</translation>
    </message>
    <message>
        <source>爆発のレンズフレア</source>
        <translation>Lens flare of explosions</translation>
    </message>
    <message>
        <source>テクスチャーマッピング</source>
        <translation>Texture mapping</translation>
    </message>
    <message>
        <source>海面の表示</source>
        <translation>Show the sea surface</translation>
    </message>
    <message>
        <source>Fog 効果</source>
        <translation>Fog</translation>
    </message>
    <message>
        <source>パースペクティブ補正</source>
        <translation>Perspective correction</translation>
    </message>
    <message>
        <source>海底にテクスチャを張る</source>
        <translation>Textured sea bottom</translation>
    </message>
    <message>
        <source>DebugMode</source>
        <translation>Debug mode</translation>
    </message>
    <message>
        <source>always Win</source>
        <translation>Always win</translation>
    </message>
    <message>
        <source>FPSを遅くする</source>
        <translation>Slower frame rate</translation>
    </message>
    <message>
        <source>Play in a window</source>
        <translation>Play in a window</translation>
    </message>
    <message>
        <source>Battle screen</source>
        <translation>Battle screen</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Replays</source>
        <translation>Replays</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Graphics</translation>
    </message>
    <message>
        <source>Driver Select</source>
        <translation>Choose driver</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
</context>
<context>
    <name>TReplaysPage</name>
    <message>
        <source>player</source>
        <translation>player</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>won</source>
        <translation>won</translation>
    </message>
    <message>
        <source>lost</source>
        <translation>lost</translation>
    </message>
    <message>
        <source>cut short</source>
        <translation>cut short</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>unfinished</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Stage</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>Ships</source>
        <translation>Ships</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Watch</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation>%1: cannot be read (%2)</translation>
    </message>
    <message>
        <source>%1 vs %2</source>
        <translation>%1 vs %2</translation>
    </message>
    <message>
        <source>No folder for replays: neither XDG_DATA_HOME nor HOME is set</source>
        <translation>No folder for replays: neither XDG_DATA_HOME nor HOME is set</translation>
    </message>
    <message>
        <source>No battle recorded yet</source>
        <translation>No battle recorded yet</translation>
    </message>
    <message numerus="yes">
        <source>%n battle(s) recorded</source>
        <translation>
            <numerusform>%n battle recorded</numerusform>
            <numerusform>%n battles recorded</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete the replay %1?</source>
        <translation>Delete the replay %1?</translation>
    </message>
    <message>
        <source>The replay %1 cannot be deleted: %2</source>
        <translation>The replay %1 cannot be deleted: %2</translation>
    </message>
    <message>
        <source>Replays</source>
        <translation>Replays</translation>
    </message>
    <message>
        <source>two players</source>
        <translation>two players</translation>
    </message>
</context>
<context>
    <name>TServerPage</name>
    <message>
        <source>Player name</source>
        <translation>Player name</translation>
    </message>
    <message>
        <source>Submarine</source>
        <translation>Submarine</translation>
    </message>
    <message>
        <source>Join password</source>
        <translation>Join password</translation>
    </message>
    <message>
        <source>none: anyone may join</source>
        <translation>none: anyone may join</translation>
    </message>
    <message>
        <source>Create Game</source>
        <translation>Create game</translation>
    </message>
    <message>
        <source>MultiPlay Server</source>
        <translation>Host a game</translation>
    </message>
</context>
<context>
    <name>TShipCard</name>
    <message>
        <source>最高速度</source>
        <translation>Top speed</translation>
    </message>
    <message>
        <source>加速性能</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>180度回頭時間</source>
        <translation>Half turn</translation>
    </message>
    <message>
        <source>圧壊危険深度</source>
        <translation>Crush depth</translation>
    </message>
    <message>
        <source>魚雷発射管数</source>
        <translation>Tubes</translation>
    </message>
    <message>
        <source>魚雷搭載本数</source>
        <translation>Torpedoes</translation>
    </message>
    <message>
        <source>耐久度</source>
        <translation>Durability</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>Special</translation>
    </message>
    <message>
        <source>%1km/h</source>
        <translation>%1 km/h</translation>
    </message>
    <message>
        <source>%1km/h/sec</source>
        <translation>%1 km/h/s</translation>
    </message>
    <message>
        <source>%1sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%1 m</translation>
    </message>
    <message>
        <source>%1本</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>%1 x%2</source>
        <translation>%1 x%2</translation>
    </message>
    <message>
        <source>drawing the picture…</source>
        <translation>drawing the picture…</translation>
    </message>
</context>
<context>
    <name>TSinglePlayPage</name>
    <message>
        <source>Submarine</source>
        <translation>Submarine</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>Game Start</source>
        <translation>Start game</translation>
    </message>
    <message>
        <source>Single Play</source>
        <translation>Single play</translation>
    </message>
    <message>
        <source>Training</source>
        <translation>Training</translation>
    </message>
</context>
<context>
    <name>TStagefm</name>
    <message>
        <source>NextStage</source>
        <translation>Next stage</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Thank&apos;s for Playing  and Retry Next Level</source>
        <translation>Thanks for playing. Try the next level!</translation>
    </message>
    <message>
        <source>VS</source>
        <translation>vs</translation>
    </message>
    <message>
        <source>Stage %1</source>
        <translation>Stage %1</translation>
    </message>
    <message>
        <source>You Win and Continue Next</source>
        <translation>You won! Next stage?</translation>
    </message>
    <message>
        <source>Congratulations</source>
        <translation>Congratulations!</translation>
    </message>
    <message>
        <source>You Lose and Game Over</source>
        <translation>You lost. Game over.</translation>
    </message>
    <message>
        <source>Player %1</source>
        <translation>Player %1</translation>
    </message>
    <message>
        <source>Computer %1</source>
        <translation>Computer %1</translation>
    </message>
</context>
<context>
    <name>TViewPage</name>
    <message>
        <source>Submarine</source>
        <translation>Submarine</translation>
    </message>
    <message>
        <source>View Information</source>
        <translation>View submarine</translation>
    </message>
    <message>
        <source>View Submarie info</source>
        <translation>Submarine info</translation>
    </message>
</context>
</TS>
