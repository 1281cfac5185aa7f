<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>&lt;a href=&quot;https://www.gnu.org/licenses/gpl-3.0.en.html&quot;&gt;https://www.gnu.org/licenses/gpl-3.0.en.html&lt;/a&gt;&lt;br /&gt;&lt;br /&gt;Dark theme from &lt;a href=&quot;https://github.com/ColinDuquesnoy/QDarkStyleSheet&quot;&gt;QDarkStyleSheet&lt;/a&gt;&lt;br /&gt;Icons from the Breeze icon theme by &lt;a href=&quot;https://kde.org&quot;&gt;KDE&lt;/a&gt;</source>
        <comment>Replace the language ending of the licence page&apos;s address (the &quot;en&quot; of gpl-3.0.en.html, twice) by your language&apos;s, so that the link leads to the licence in your language</comment>
        <translation>&lt;a href=&quot;https://www.gnu.org/licenses/gpl-3.0.fr.html&quot;&gt;https://www.gnu.org/licenses/gpl-3.0.fr.html&lt;/a&gt;&lt;br /&gt;&lt;br /&gt;Thème sombre tiré de &lt;a href=&quot;https://github.com/ColinDuquesnoy/QDarkStyleSheet&quot;&gt;QDarkStyleSheet&lt;/a&gt;&lt;br /&gt;Icônes du thème Breeze de &lt;a href=&quot;https://kde.org&quot;&gt;KDE&lt;/a&gt;</translation>
    </message>
    <message>
        <source>About Norvek Editor</source>
        <translation>À propos de Norvek Editor</translation>
    </message>
    <message>
        <source>/resources/about.png</source>
        <translation>/resources/about.png</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Settings, recent files, recovery data and error logs are kept beside the program, in %1
</source>
        <translation>Les paramètres, les fichiers récents, les données de récupération et les journaux d’erreurs sont conservés à côté du programme, dans %1
</translation>
    </message>
    <message>
        <source>Installed for every user: settings and recent files are kept in %1,
recovery data and error logs in %2
</source>
        <translation>Installé pour tous les utilisateurs&#xa0;: les paramètres et les fichiers récents sont conservés dans %1,
les données de récupération et les journaux d’erreurs dans %2
</translation>
    </message>
    <message>
        <source>Usage: %1 [--help | --version] [--] [FILE]...
Opens each FILE in a tab of its own: names ending in .nvk, .htm or .html as rich text,
a file list (.nvkfl) as the files it names, any other name as plain text.
Without FILE, one empty document.

  --help     show this help and exit
  --version  show the version and exit
  --         take every later argument as a file name, even one starting with &quot;-&quot;

</source>
        <translation>Utilisation&#xa0;: %1 [--help | --version] [--] [FICHIER]…
Ouvre chaque FICHIER dans un onglet&#xa0;: les noms finissant par .nvk, .htm ou .html en texte enrichi,
une liste de fichiers (.nvkfl) sous la forme des fichiers qu’elle nomme, tout autre nom en texte brut.
Sans FICHIER, un document vide.

  --help     afficher cette aide et quitter
  --version  afficher la version et quitter
  --         prendre chaque argument suivant pour un nom de fichier, même s’il commence par «&#xa0;-&#xa0;»

</translation>
    </message>
</context>
<context>
    <name>DiskWatch</name>
    <message>
        <source>The file was deleted or moved by another program. Saving writes it again; autosave waits until then.</source>
        <translation>Le fichier a été supprimé ou déplacé par un autre programme. L’enregistrer le réécrira&#xa0;; l’enregistrement automatique attend jusque-là.</translation>
    </message>
    <message>
        <source>The file was changed by another program and has been reloaded.</source>
        <translation>Le fichier a été modifié par un autre programme et a été rechargé.</translation>
    </message>
    <message>
        <source>The file was changed by another program but could not be read again.</source>
        <translation>Le fichier a été modifié par un autre programme mais n’a pas pu être relu.</translation>
    </message>
    <message>
        <source>The file was changed by another program. This document keeps your unsaved changes until you choose; autosave waits meanwhile.</source>
        <translation>Le fichier a été modifié par un autre programme. Ce document garde vos modifications non enregistrées jusqu’à ce que vous choisissiez&#xa0;; l’enregistrement automatique est suspendu d’ici là.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>Keep my version</source>
        <translation>Garder ma version</translation>
    </message>
    <message>
        <source>File changed on disk</source>
        <translation>Fichier modifié sur le disque</translation>
    </message>
    <message>
        <source>The file
%1
was changed by another program since it was opened or saved.
Do you want to overwrite it with this document, or reload it and lose the changes made here?</source>
        <translation>Le fichier
%1
a été modifié par un autre programme depuis son ouverture ou son dernier enregistrement.
Voulez-vous l’écraser avec ce document, ou le recharger et perdre les modifications faites ici&#xa0;?</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>É&amp;craser</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recharger</translation>
    </message>
    <message>
        <source>The file could not be read again.</source>
        <translation>Le fichier n’a pas pu être relu.</translation>
    </message>
    <message>
        <source>Deleted on disk: saving writes it again</source>
        <translation>Supprimé du disque&#xa0;: l’enregistrer le réécrira</translation>
    </message>
    <message>
        <source>The file was emptied by another program. This document keeps its text until you choose; autosave waits meanwhile.</source>
        <translation>Le fichier a été vidé par un autre programme. Ce document garde son texte jusqu’à ce que vous choisissiez&#xa0;; l’enregistrement automatique est suspendu d’ici là.</translation>
    </message>
</context>
<context>
    <name>DocumentPrinter</name>
    <message>
        <source>Print the document</source>
        <translation>Imprimer le document</translation>
    </message>
    <message>
        <source>Print preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>The document could not be laid out as PDF.</source>
        <translation>Le document n’a pas pu être mis en page en PDF.</translation>
    </message>
</context>
<context>
    <name>DocumentStatusBar</name>
    <message>
        <source>Rich text</source>
        <translation>Texte enrichi</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Texte brut</translation>
    </message>
    <message>
        <source>Line %1, column %2</source>
        <translation>Ligne %1, colonne %2</translation>
    </message>
    <message>
        <source>Selected characters: %1</source>
        <translation>Caractères sélectionnés&#xa0;: %1</translation>
    </message>
    <message>
        <source>mixed line ends, mostly %1</source>
        <translation>fins de ligne mixtes, surtout %1</translation>
    </message>
    <message>
        <source>Reopen or save with another encoding</source>
        <translation>Rouvrir ou enregistrer avec un autre encodage</translation>
    </message>
</context>
<context>
    <name>Editor</name>
    <message>
        <source>Saving error</source>
        <translation>Erreur d’enregistrement</translation>
    </message>
    <message>
        <source>Saving impossible at
%1
Check that the device %2 has not been removed and that the file is not read-only.</source>
        <translation>Impossible d’enregistrer à l’emplacement
%1
Vérifiez que le périphérique %2 n’a pas été retiré et que le fichier n’est pas en lecture seule.</translation>
    </message>
    <message>
        <source>This file is not entirely valid UTF-8: %1 of its bytes could not be read as text. They are shown as � and saved unchanged.</source>
        <translation>Ce fichier n’est pas entièrement en UTF-8 valide&#xa0;: des octets n’ont pas pu être lus comme du texte (%1 en tout). Ils sont affichés sous la forme � et enregistrés tels quels.</translation>
    </message>
    <message>
        <source>UTF-8 with a byte order mark</source>
        <translation>UTF-8 avec indicateur d’ordre des octets (BOM)</translation>
    </message>
    <message>
        <source>This document is now saved as %1: its former encoding could not hold the text, or would have read it back differently.</source>
        <translation>Ce document est désormais enregistré en %1&#xa0;: son ancien encodage ne pouvait pas contenir le texte, ou l’aurait relu autrement.</translation>
    </message>
    <message>
        <source>Save a file</source>
        <translation>Enregistrer un fichier</translation>
    </message>
    <message>
        <source>Cannot reload</source>
        <translation>Rechargement impossible</translation>
    </message>
    <message>
        <source>This tab has no associated file.</source>
        <translation>Cet onglet n’est associé à aucun fichier.</translation>
    </message>
    <message>
        <source>Reloading %1</source>
        <translation>Rechargement de %1</translation>
    </message>
    <message>
        <source>You have unsaved changes.
Are you sure you want to reload the file?</source>
        <translation>Certaines modifications ne sont pas enregistrées.
Voulez-vous vraiment recharger le fichier&#xa0;?</translation>
    </message>
    <message>
        <source>Reading error</source>
        <translation>Erreur de lecture</translation>
    </message>
    <message>
        <source>Reading the file failed.
Make sure you can access that file and that the device it is on was not removed.</source>
        <translation>La lecture du fichier a échoué.
Vérifiez que vous avez accès à ce fichier et que le périphérique qui le contient n’a pas été retiré.</translation>
    </message>
    <message>
        <source>Choose a color</source>
        <translation>Choisir une couleur</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Do you want to remove the background color ?</source>
        <translation>Voulez-vous retirer la couleur de fond&#xa0;?</translation>
    </message>
    <message>
        <source>Choose a background color</source>
        <translation>Choisir une couleur de fond</translation>
    </message>
    <message>
        <source>Renaming impossible</source>
        <translation>Renommage impossible</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid file name.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas un nom de fichier valide.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists in the same directory.</source>
        <translation>«&#xa0;%1&#xa0;» existe déjà dans ce dossier.</translation>
    </message>
    <message>
        <source>Format warning</source>
        <translation>Changement de format</translation>
    </message>
    <message>
        <source>If you switch to *.txt format, you will lose all text formatting. Confirm?</source>
        <translation>En passant au format *.txt, vous perdrez toute la mise en forme du texte. Continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Renaming error</source>
        <translation>Erreur de renommage</translation>
    </message>
    <message>
        <source>The file could not be renamed.</source>
        <translation>Le fichier n’a pas pu être renommé.</translation>
    </message>
    <message>
        <source>New document</source>
        <translation>Nouveau document</translation>
    </message>
    <message>
        <source>Raw text (*.txt)</source>
        <translation>Texte brut (*.txt)</translation>
    </message>
    <message>
        <source>NVK rich text (*.nvk)</source>
        <translation>Texte enrichi NVK (*.nvk)</translation>
    </message>
    <message>
        <source>HTML rich text (*.htm *.html)</source>
        <translation>Texte enrichi HTML (*.htm *.html)</translation>
    </message>
    <message>
        <source>Other file (*)</source>
        <translation>Autre fichier (*)</translation>
    </message>
    <message>
        <source>Loading the file…</source>
        <translation>Chargement du fichier…</translation>
    </message>
    <message>
        <source>Loading the file: %1 %</source>
        <translation>Chargement du fichier&#xa0;: %1&#x202f;%</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>This file has a line of %1 characters: each change in that line takes a moment to show.</source>
        <translation>Ce fichier contient une ligne de %1 caractères&#xa0;: chaque modification de cette ligne met un moment à s’afficher.</translation>
    </message>
    <message>
        <source>This file was changed by another program while it was read (%1 bytes when reading began, %2 read): what is shown may not be what it holds. Saving it unchanged is refused until you reload it.</source>
        <translation>Ce fichier a été modifié par un autre programme pendant sa lecture (%1 octets au début de la lecture, %2 lus)&#xa0;: ce qui est affiché peut différer de ce qu’il contient. L’enregistrer sans modification est refusé tant que vous ne l’avez pas rechargé.</translation>
    </message>
    <message>
        <source>Part of this file cannot be shown as rich text: from line %1 (“%2”) on, its text would be lost. It is shown as its HTML source instead, and saved as you see it.</source>
        <translation>Une partie de ce fichier ne peut pas être affichée en texte enrichi&#xa0;: à partir de la ligne %1 («&#xa0;%2&#xa0;»), son texte serait perdu. Il est affiché sous forme de source HTML et enregistré tel que vous le voyez.</translation>
    </message>
    <message>
        <source>This file nests its elements %1 levels deep: those beyond %2 levels (%3 for tables) are shown flattened, their text kept, so that the window stays responsive. Saving writes them flattened.</source>
        <translation>Ce fichier imbrique ses éléments sur %1 niveaux&#xa0;: au-delà de %2 niveaux (%3 pour les tableaux), ils sont affichés à plat, leur texte conservé, pour que la fenêtre reste réactive. L’enregistrement les écrit à plat.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>Redoing a large edit…</source>
        <translation>Rétablissement d’une grande modification…</translation>
    </message>
    <message>
        <source>Undoing a large edit…</source>
        <translation>Annulation d’une grande modification…</translation>
    </message>
    <message>
        <source>This file is not entirely valid %2: %1 of its bytes could not be read as text. They are shown as � and saved unchanged.</source>
        <translation>Ce fichier n’est pas entièrement en %2 valide&#xa0;: %1 de ses octets n’ont pas pu être lus comme du texte. Ils sont affichés comme � et enregistrés tels quels.</translation>
    </message>
    <message>
        <source>Reopening %1</source>
        <translation>Réouverture de %1</translation>
    </message>
    <message>
        <source>%1 has unsaved changes. Reopening it as %2 discards them.</source>
        <translation>%1 a des modifications non enregistrées. Le rouvrir en %2 les abandonne.</translation>
    </message>
    <message>
        <source>&amp;Discard changes and reopen</source>
        <translation>&amp;Abandonner les modifications et rouvrir</translation>
    </message>
    <message>
        <source>Characters the encoding cannot hold</source>
        <translation>Caractères que l’encodage ne peut pas contenir</translation>
    </message>
    <message>
        <source>%1 was not saved.</source>
        <translation>%1 n’a pas été enregistré.</translation>
    </message>
    <message>
        <source>This file cannot be read as %1: its size is not a whole number of characters of that encoding. Nothing was changed.</source>
        <translation>Ce fichier ne peut pas être lu en %1&#xa0;: sa taille n’est pas un nombre entier de caractères de cet encodage. Rien n’a été modifié.</translation>
    </message>
    <message>
        <source>This document names a picture of %1 × %2 pixels, too large to show: it is drawn as missing, and the file keeps naming it.</source>
        <translation>Ce document désigne une image de %1 × %2 pixels, trop grande pour être affichée&#xa0;: elle est dessinée comme manquante, et le fichier continue de la désigner.</translation>
    </message>
    <message>
        <source>This file holds characters that cannot be shown: %1, the first on line %2. They are shown as � and saved unchanged.</source>
        <translation>Ce fichier contient des caractères qui ne peuvent pas être affichés&#xa0;: %1, le premier à la ligne %2. Ils sont affichés sous la forme � et enregistrés tels quels.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; does not exist.</source>
        <translation>L’image «&#xa0;%1&#xa0;» n’existe pas.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file: only a picture file can be inserted.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas un fichier ordinaire&#xa0;: seul un fichier d’image peut être inséré.</translation>
    </message>
    <message>
        <source>The picture is too large: pictures of more than %1 MiB are not inserted.</source>
        <translation>L’image est trop volumineuse&#xa0;: les images de plus de %1&#xa0;Mio ne sont pas insérées.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be read.</source>
        <translation>L’image «&#xa0;%1&#xa0;» ne peut pas être lue.</translation>
    </message>
    <message>
        <source>The pasted data is not a picture in a format that can be read.</source>
        <translation>Les données collées ne sont pas une image dans un format lisible.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a picture in a format that can be read.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une image dans un format lisible.</translation>
    </message>
    <message>
        <source>The picture has too many pixels: at most %1 million are inserted.</source>
        <translation>L’image a trop de pixels&#xa0;: %1&#xa0;millions au plus sont insérés.</translation>
    </message>
    <message>
        <source>Pasting: %1 %</source>
        <translation>Collage&#xa0;: %1&#x202f;%</translation>
    </message>
</context>
<context>
    <name>EncodingMenus</name>
    <message>
        <source>Reopen with &amp;encoding</source>
        <translation>Rouvrir avec l’&amp;encodage</translation>
    </message>
    <message>
        <source>Save &amp;with encoding</source>
        <translation>Enregistrer a&amp;vec l’encodage</translation>
    </message>
    <message>
        <source>Rich text is always stored as UTF-8</source>
        <translation>Le texte enrichi est toujours enregistré en UTF-8</translation>
    </message>
    <message>
        <source>This document has no file yet</source>
        <translation>Ce document n’a pas encore de fichier</translation>
    </message>
    <message>
        <source>Line ends LF (Linux, macOS)</source>
        <translation>Fins de ligne LF (Linux, macOS)</translation>
    </message>
    <message>
        <source>Line ends CRLF (Windows)</source>
        <translation>Fins de ligne CRLF (Windows)</translation>
    </message>
    <message>
        <source>Line ends CR (classic Mac OS)</source>
        <translation>Fins de ligne CR (ancien Mac OS)</translation>
    </message>
</context>
<context>
    <name>GoToLineDialog</name>
    <message>
        <source>Go to line</source>
        <translation>Aller à la ligne</translation>
    </message>
    <message>
        <source>Line, from 1 to %1, optionally followed by &quot;:&quot; and a column:</source>
        <translation>Ligne, de 1 à %1, éventuellement suivie de «&#xa0;:&#xa0;» et d’une colonne&#xa0;:</translation>
    </message>
    <message>
        <source>Type a line number, optionally followed by &quot;:&quot; and a column number.</source>
        <translation>Saisissez un numéro de ligne, éventuellement suivi de «&#xa0;:&#xa0;» et d’un numéro de colonne.</translation>
    </message>
    <message>
        <source>There is no line %1: the document has lines 1 to %2.</source>
        <translation>Il n’y a pas de ligne %1&#xa0;: le document va de la ligne 1 à la ligne %2.</translation>
    </message>
    <message>
        <source>There is no column %1 on line %2: its columns go from 1 to %3.</source>
        <translation>Il n’y a pas de colonne %1 à la ligne %2&#xa0;: ses colonnes vont de 1 à %3.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Norvek Editor help</source>
        <translation>Aide de Norvek Editor</translation>
    </message>
    <message>
        <source>need help.png</source>
        <extracomment>The &apos;need help&apos; image. Leave it to &apos;need help.png&apos; if there is is not a more fitting image.</extracomment>
        <translation>need help.png</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Supported formats</source>
        <translation>Formats pris en charge</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Enregistrement automatique</translation>
    </message>
    <message>
        <source>Search &amp;&amp; replace</source>
        <translation>Rechercher et remplacer</translation>
    </message>
    <message>
        <source>File lists</source>
        <translation>Listes de fichiers</translation>
    </message>
    <message>
        <source>Okay, thanks!</source>
        <translation>D’accord, merci&#xa0;!</translation>
    </message>
    <message>
        <source>All the keyboard shortcuts are shown in the menus, beside their entries. The usual ones work too:
&amp;nbsp;&amp;nbsp;&amp;nbsp;Ctrl+C: copy
&amp;nbsp;&amp;nbsp;&amp;nbsp;Ctrl+X: cut
&amp;nbsp;&amp;nbsp;&amp;nbsp;Ctrl+V: paste
&amp;nbsp;&amp;nbsp;&amp;nbsp;Ctrl+Shift+V: paste without formatting
&amp;nbsp;&amp;nbsp;&amp;nbsp;Ctrl+Z: undo
&amp;nbsp;&amp;nbsp;&amp;nbsp;Ctrl+Y: redo

&lt;b&gt;Opening a type of file with Norvek Editor by default&lt;/b&gt;
In your file manager, right-click a file of that type and open its Properties. In the &quot;Open with&quot; tab (or &quot;Open With&quot; section), choose Norvek Editor, adding it by the path of its program if it is not listed, then choose &quot;Set as default&quot;. From then on, double-clicking any file of that type opens it in Norvek Editor.

&lt;b&gt;In case of trouble&lt;/b&gt;
Read the &quot;Read me&quot; file that lies beside the program.

&lt;b&gt;Reporting a bug&lt;/b&gt;
Write to the developer at &lt;a href=&quot;mailto:norvek.editor@example.org&quot;&gt;norvek.editor@example.org&lt;/a&gt;. Describe the circumstances of the bug (what you did, what you expected and what happened) so that it can be reproduced.</source>
        <translation>Tous les raccourcis clavier figurent dans les menus, à côté de leurs entrées. Les raccourcis habituels fonctionnent aussi&#xa0;:
&amp;nbsp;&amp;nbsp;&amp;nbsp;Ctrl+C&#xa0;: copier
&amp;nbsp;&amp;nbsp;&amp;nbsp;Ctrl+X&#xa0;: couper
&amp;nbsp;&amp;nbsp;&amp;nbsp;Ctrl+V&#xa0;: coller
&amp;nbsp;&amp;nbsp;&amp;nbsp;Ctrl+Maj+V&#xa0;: coller sans la mise en forme
&amp;nbsp;&amp;nbsp;&amp;nbsp;Ctrl+Z&#xa0;: annuler
&amp;nbsp;&amp;nbsp;&amp;nbsp;Ctrl+Y&#xa0;: rétablir

&lt;b&gt;Ouvrir un type de fichier avec Norvek Editor par défaut&lt;/b&gt;
Dans votre gestionnaire de fichiers, faites un clic droit sur un fichier de ce type et ouvrez ses propriétés. Dans l’onglet «&#xa0;Ouvrir avec&#xa0;» (ou la section «&#xa0;Ouvrir avec&#xa0;»), choisissez Norvek Editor, en l’ajoutant par le chemin de son programme s’il n’est pas dans la liste, puis choisissez «&#xa0;Définir par défaut&#xa0;». Dès lors, un double clic sur n’importe quel fichier de ce type l’ouvre dans Norvek Editor.

&lt;b&gt;En cas de problème&lt;/b&gt;
Lisez le fichier README.md qui se trouve à côté du programme.

&lt;b&gt;Signaler un bogue&lt;/b&gt;
Écrivez au développeur à l’adresse &lt;a href=&quot;mailto:norvek.editor@example.org&quot;&gt;norvek.editor@example.org&lt;/a&gt;. Décrivez les circonstances du bogue (ce que vous avez fait, ce que vous attendiez et ce qui s’est passé) pour qu’il puisse être reproduit.</translation>
    </message>
    <message>
        <source>Norvek Editor supports three formats.

&lt;b&gt;Raw text (*.txt)&lt;/b&gt;
Text only: the formatting (font size, underlining, lists...) and the special elements such as horizontal bars are lost, but the file is lighter.

&lt;b&gt;Rich text (*.nvk, *.htm, *.html)&lt;/b&gt;
The formatting is kept. The three extensions hold the same HTML&amp;nbsp;4; *.nvk is offered because *.htm and *.html are rather meant for web pages.

&lt;b&gt;Other file&lt;/b&gt;
This choice of the file dialog takes any extension that you type. Such a file is always saved as raw text.</source>
        <translation>Norvek Editor prend en charge trois formats.

&lt;b&gt;Texte brut (*.txt)&lt;/b&gt;
Le texte seul&#xa0;: la mise en forme (taille de police, soulignement, listes…) et les éléments particuliers comme les barres horizontales sont perdus, mais le fichier est plus léger.

&lt;b&gt;Texte enrichi (*.nvk, *.htm, *.html)&lt;/b&gt;
La mise en forme est conservée. Les trois extensions contiennent le même HTML&amp;nbsp;4&#xa0;; *.nvk est proposée parce que *.htm et *.html sont plutôt destinées aux pages web.

&lt;b&gt;Autre fichier&lt;/b&gt;
Ce choix de la boîte de dialogue des fichiers accepte toute extension que vous saisissez. Un tel fichier est toujours enregistré en texte brut.</translation>
    </message>
    <message>
        <source>Norvek Editor saves your documents by itself every x minutes, x being the delay that you set with Options, &quot;Change the autosave delay&quot; (5&amp;nbsp;minutes by default). A delay of 0 turns autosave off. There are two modes.

&lt;b&gt;Global mode&lt;/b&gt;
When Options, &quot;Autosave all tabs at the same time&quot; is checked, all the tabs are saved together every x minutes.

&lt;b&gt;Individual mode&lt;/b&gt; (the default)
Each tab has its own countdown of x minutes, which starts again when you save it.

Tabs without a file (new documents that were never saved) are never autosaved.</source>
        <translation>Norvek Editor enregistre lui-même vos documents toutes les x minutes, x étant l’intervalle que vous réglez avec Options, «&#xa0;Modifier l’intervalle d’enregistrement automatique&#xa0;» (5&amp;nbsp;minutes par défaut). Un intervalle de 0 désactive l’enregistrement automatique. Il existe deux modes.

&lt;b&gt;Mode global&lt;/b&gt;
Quand Options, «&#xa0;Enregistrer automatiquement tous les onglets en même temps&#xa0;» est coché, tous les onglets sont enregistrés ensemble toutes les x minutes.

&lt;b&gt;Mode individuel&lt;/b&gt; (par défaut)
Chaque onglet a son propre compte à rebours de x minutes, qui repart de zéro quand vous l’enregistrez.

Les onglets sans fichier (les nouveaux documents jamais enregistrés) ne sont jamais enregistrés automatiquement.</translation>
    </message>
    <message>
        <source>Ctrl+F (or F3) opens the search and replace window. It holds:&lt;ul&gt;&lt;li&gt;&lt;b&gt;The search field&lt;/b&gt;, with arrows to go to the previous or the next occurrence (the Up and Down keys do the same).&lt;/li&gt;&lt;li&gt;&lt;b&gt;&quot;Case-sensitive&quot;&lt;/b&gt;: without it, upper and lower case are ignored.&lt;/li&gt;&lt;li&gt;&lt;b&gt;The replace field&lt;/b&gt;, which may be left empty to delete the occurrences. &quot;Replace&quot; replaces the selected occurrence and selects the next one; &quot;Replace all&quot; replaces every occurrence.&lt;/li&gt;&lt;li&gt;&lt;b&gt;&quot;Minimum length of the search term&quot;&lt;/b&gt;: the shortest search term for which a search runs, there to avoid heavy and useless searches while a word is being typed. It is 2 by default, and goes from 1, for one-letter searches, up to&amp;nbsp;9.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Ctrl+F (ou F3) ouvre la fenêtre de recherche et de remplacement. Elle contient&#xa0;:&lt;ul&gt;&lt;li&gt;&lt;b&gt;Le champ de recherche&lt;/b&gt;, avec des flèches pour aller à l’occurrence précédente ou suivante (les touches Haut et Bas font de même).&lt;/li&gt;&lt;li&gt;&lt;b&gt;«&#xa0;Respecter la casse&#xa0;»&lt;/b&gt;&#xa0;: sans cette option, majuscules et minuscules sont confondues.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Le champ de remplacement&lt;/b&gt;, qui peut rester vide pour supprimer les occurrences. «&#xa0;Remplacer&#xa0;» remplace l’occurrence sélectionnée et sélectionne la suivante&#xa0;; «&#xa0;Tout remplacer&#xa0;» remplace toutes les occurrences.&lt;/li&gt;&lt;li&gt;&lt;b&gt;«&#xa0;Longueur minimale du terme recherché&#xa0;»&lt;/b&gt;&#xa0;: en dessous de cette longueur, aucune recherche n’est lancée, pour éviter des recherches lourdes et inutiles pendant la frappe d’un mot. Elle vaut 2 par défaut et va de 1, pour chercher une seule lettre, jusqu’à&amp;nbsp;9.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Search &amp; replace</source>
        <translation>Rechercher et remplacer</translation>
    </message>
    <message>
        <source>File lists exist since version&amp;nbsp;9.0. A file list (*.nvkfl) is a file that holds the paths of other files.

File, &quot;Save as a list&quot; creates one from the files open in the tabs. Opening the list later opens all those files again.

&lt;b&gt;Example&lt;/b&gt;
With letter.txt, report.nvk and notes.html open, save them as a list named work.nvkfl. Opening work.nvkfl then opens letter.txt, report.nvk and notes.html, each in its tab.

The paths are absolute: moving the files breaks the list.</source>
        <translation>Les listes de fichiers existent depuis la version&amp;nbsp;9.0. Une liste de fichiers (*.nvkfl) est un fichier qui contient les chemins d’autres fichiers.

Fichier, «&#xa0;Enregistrer comme liste de fichiers&#xa0;» en crée une à partir des fichiers ouverts dans les onglets. Ouvrir la liste plus tard rouvre tous ces fichiers.

&lt;b&gt;Exemple&lt;/b&gt;
Avec lettre.txt, rapport.nvk et notes.html ouverts, enregistrez-les comme une liste nommée travail.nvkfl. Ouvrir travail.nvkfl rouvre alors lettre.txt, rapport.nvk et notes.html, chacun dans son onglet.

Les chemins sont absolus&#xa0;: déplacer les fichiers rend la liste inutilisable.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Where your settings are kept&lt;/b&gt;
When you may write in the program&apos;s folder, the settings, the recent files list, the unsaved documents kept for crash recovery and the error logs are kept beside the program, so that a copy of the folder carries them along. Otherwise, as for a program installed for every user, each user&apos;s settings and recent files go to $XDG_CONFIG_HOME/norvek-editor (~/.config/norvek-editor), and the recovery data and error logs to $XDG_STATE_HOME/norvek-editor (~/.local/state/norvek-editor).
</source>
        <translation>&lt;b&gt;Où sont conservés vos paramètres&lt;/b&gt;
Si vous pouvez écrire dans le dossier du programme, les paramètres, la liste des fichiers récents, les documents non enregistrés conservés pour la récupération après un plantage et les journaux d’erreurs sont conservés à côté du programme, de sorte qu’une copie du dossier les emporte. Sinon, comme pour un programme installé pour tous les utilisateurs, les paramètres et les fichiers récents de chacun vont dans $XDG_CONFIG_HOME/norvek-editor (~/.config/norvek-editor), et les données de récupération et les journaux d’erreurs dans $XDG_STATE_HOME/norvek-editor (~/.local/state/norvek-editor).
</translation>
    </message>
    <message>
        <source>Here, they are kept beside the program, in %1.</source>
        <translation>Ici, ils sont conservés à côté du programme, dans %1.</translation>
    </message>
    <message>
        <source>Here, the settings are kept in %1, the recovery data and error logs in %2.</source>
        <translation>Ici, les paramètres sont conservés dans %1, les données de récupération et les journaux d’erreurs dans %2.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Writing rich text&lt;/b&gt;
The Paragraph menu acts on every paragraph that the selection touches: Align left (Ctrl+L), Center (Ctrl+E), Align right (Ctrl+Shift+R) and Justify (Ctrl+J), and the styles Normal, Heading&amp;nbsp;1, Heading&amp;nbsp;2 and Heading&amp;nbsp;3, also offered by a box of the toolbar. Headings are bold and larger than the default font, and follow it; Return at the end of a heading goes on with a Normal paragraph.
With lines selected, &quot;Insert a list&quot; makes them the items of the list; without a selection it starts a new list at the cursor. At the start of a list item, Tab moves it one level deeper and Shift+Tab one level back up.
These commands work in rich text documents only; each one is undone in one step.</source>
        <translation>&lt;b&gt;Écrire du texte enrichi&lt;/b&gt;
Le menu Paragraphe agit sur chaque paragraphe que touche la sélection&#xa0;: Aligner à gauche (Ctrl+L), Centrer (Ctrl+E), Aligner à droite (Ctrl+Maj+R) et Justifier (Ctrl+J), ainsi que les styles Normal, Titre&amp;nbsp;1, Titre&amp;nbsp;2 et Titre&amp;nbsp;3, proposés aussi par une liste de la barre d’outils. Les titres sont en gras et plus grands que la police par défaut, dont ils suivent la taille&#xa0;; Entrée à la fin d’un titre continue par un paragraphe Normal.
Avec des lignes sélectionnées, «&#xa0;Insérer une liste&#xa0;» en fait les éléments de la liste&#xa0;; sans sélection, elle commence une nouvelle liste au curseur. Au début d’un élément de liste, Tab le descend d’un niveau et Maj+Tab le remonte d’un niveau.
Ces commandes ne fonctionnent que dans les documents en texte enrichi&#xa0;; chacune s’annule en une seule étape.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Around the text&lt;/b&gt;
The status bar at the bottom of the window (Display, &quot;Show the status bar&quot;) shows the line and column of the cursor, the length of the selection, the encoding and line ends of the file, and whether the document is plain or rich text.
Each tab has its own zoom: Ctrl++ and Ctrl+- (or Ctrl with the mouse wheel) make the text larger or smaller, Ctrl+Alt+0 brings it back to its normal size. The zoom changes neither the document nor its file.
File, &quot;Print...&quot; (Ctrl+P), &quot;Print preview...&quot; and &quot;Export as PDF...&quot; print the document as it looks, with its fonts, colours and lists.

&lt;b&gt;When another program changes a file&lt;/b&gt;
A document without unsaved changes is read again by itself. One with unsaved changes keeps them, and the bar above it offers &quot;Reload&quot; or &quot;Keep my version&quot;; a save that would overwrite the other program&apos;s change asks first. A deleted file is written again by the next save.

&lt;b&gt;Crash recovery&lt;/b&gt;
Your unsaved documents, new ones included, are kept a few seconds after your last change. If the editor did not close normally, the next start offers to restore them. Nothing is written to their files until you save them, and autosave waits for that first save.</source>
        <translation>&lt;b&gt;Autour du texte&lt;/b&gt;
La barre d’état en bas de la fenêtre (Affichage, «&#xa0;Afficher la barre d’état&#xa0;») indique la ligne et la colonne du curseur, la longueur de la sélection, l’encodage et les fins de ligne du fichier, et si le document est du texte brut ou enrichi.
Chaque onglet a son propre zoom&#xa0;: Ctrl++ et Ctrl+- (ou Ctrl avec la molette de la souris) agrandissent ou réduisent le texte, Ctrl+Alt+0 le ramène à sa taille normale. Le zoom ne change ni le document ni son fichier.
Fichier, «&#xa0;Imprimer…&#xa0;» (Ctrl+P), «&#xa0;Aperçu avant impression…&#xa0;» et «&#xa0;Exporter en PDF…&#xa0;» impriment le document tel qu’il apparaît, avec ses polices, ses couleurs et ses listes.

&lt;b&gt;Quand un autre programme modifie un fichier&lt;/b&gt;
Un document sans modifications non enregistrées est relu de lui-même. Un document qui en a les garde, et la barre au-dessus de lui propose «&#xa0;Recharger&#xa0;» ou «&#xa0;Garder ma version&#xa0;»&#xa0;; un enregistrement qui écraserait la modification de l’autre programme demande d’abord. Un fichier supprimé est réécrit par l’enregistrement suivant.

&lt;b&gt;Récupération après un plantage&lt;/b&gt;
Vos documents non enregistrés, nouveaux documents compris, sont conservés quelques secondes après votre dernière modification. Si l’éditeur ne s’est pas fermé normalement, le démarrage suivant propose de les restaurer. Rien n’est écrit dans leurs fichiers avant que vous ne les enregistriez, et l’enregistrement automatique attend ce premier enregistrement.</translation>
    </message>
    <message>
        <source>&lt;ul&gt;&lt;li&gt;&lt;b&gt;&quot;Whole words&quot;&lt;/b&gt;: only the occurrences that neither begin nor end inside a word.&lt;/li&gt;&lt;li&gt;&lt;b&gt;&quot;Regular expression&quot;&lt;/b&gt;: the term is a regular expression. In the replacement, \1 to \9 stand for its groups, \0 for the whole match, \n for a line break and \\ for a backslash.&lt;/li&gt;&lt;li&gt;&lt;b&gt;The counter&lt;/b&gt; beside the arrows tells which occurrence is selected and how many there are; after &quot;Replace all&quot;, the line under it tells how many were replaced.&lt;/li&gt;&lt;/ul&gt;The three options are kept for the next time.</source>
        <translation>&lt;ul&gt;&lt;li&gt;&lt;b&gt;«&#xa0;Mots entiers&#xa0;»&lt;/b&gt;&#xa0;: seulement les occurrences qui ne commencent ni ne finissent à l’intérieur d’un mot.&lt;/li&gt;&lt;li&gt;&lt;b&gt;«&#xa0;Expression régulière&#xa0;»&lt;/b&gt;&#xa0;: le terme est une expression régulière. Dans le remplacement, \1 à \9 désignent ses groupes, \0 la correspondance entière, \n un saut de ligne et \\ une barre oblique inverse.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Le compteur&lt;/b&gt; à côté des flèches indique quelle occurrence est sélectionnée et combien il y en a&#xa0;; après «&#xa0;Tout remplacer&#xa0;», la ligne en dessous indique combien ont été remplacées.&lt;/li&gt;&lt;/ul&gt;Les trois options sont gardées pour la fois suivante.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Spelling&lt;/b&gt;
Words that are not in the dictionary are underlined in red as you type (Tools, &quot;Check spelling as you type&quot;). Right-click such a word, or press the menu key in it, for the dictionary&apos;s suggestions, &quot;Add to dictionary&quot; (your own word list, kept with your settings) or &quot;Ignore&quot; (in this document, until it is closed). Tools, &quot;Spelling language&quot; chooses among the dictionaries installed on the system (for example the Debian packages hunspell-en-us and hunspell-fr); &quot;Check spelling…&quot; (F7) goes through the mistakes one by one from the cursor. The underline is only drawn: it is never part of the document or its file.</source>
        <translation>&lt;b&gt;Orthographe&lt;/b&gt;
Les mots absents du dictionnaire sont soulignés en rouge pendant la frappe (Outils, «&#xa0;Vérifier l’orthographe pendant la frappe&#xa0;»). Un clic droit sur un tel mot, ou la touche Menu dans ce mot, propose les suggestions du dictionnaire, «&#xa0;Ajouter au dictionnaire&#xa0;» (votre propre liste de mots, conservée avec vos paramètres) ou «&#xa0;Ignorer&#xa0;» (dans ce document, jusqu’à sa fermeture). Outils, «&#xa0;Langue de l’orthographe&#xa0;» choisit parmi les dictionnaires installés sur le système (par exemple les paquets Debian hunspell-en-us et hunspell-fr)&#xa0;; «&#xa0;Vérifier l’orthographe…&#xa0;» (F7) parcourt les fautes une à une depuis le curseur. Le soulignement est seulement dessiné&#xa0;: il ne fait jamais partie du document ni de son fichier.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Plain text&lt;/b&gt;
Edit, &quot;Sort lines&quot; puts the lines that the selection touches (all the lines of the document without a selection) in the alphabetical order of the interface&apos;s language, &quot;Ascending (A to Z)&quot; or &quot;Descending (Z to A)&quot;; with &quot;Case-sensitive&quot; checked, upper and lower case are told apart. Lines that compare equal keep their order, a last empty line stays last, and one undo takes the sort back. It works in plain text documents.
With Options, &quot;Indent new lines of plain text like the previous one&quot; (checked by default), Return starts the new line with the spaces and tabs that begin the current one.

&lt;b&gt;The last session&lt;/b&gt;
With Options, &quot;Reopen the documents of the last session at start&quot; checked, a start without files opens again the documents that were open when you quit, in the same order, with the same current tab, each cursor and scroll position where it was. Only their files are opened: unsaved changes are never kept this way (crash recovery keeps them, and its offer comes first), and new documents never saved are not part of the session. Files that no longer exist are skipped and named in a bar above the text. With several windows open, the last one to close keeps its documents.</source>
        <translation>&lt;b&gt;Texte brut&lt;/b&gt;
Édition, «&#xa0;Trier les lignes&#xa0;» range les lignes que touche la sélection (toutes les lignes du document sans sélection) dans l’ordre alphabétique de la langue de l’interface, «&#xa0;Ordre croissant (de A à Z)&#xa0;» ou «&#xa0;Ordre décroissant (de Z à A)&#xa0;»&#xa0;; avec «&#xa0;Respecter la casse&#xa0;» coché, majuscules et minuscules sont distinguées. Les lignes jugées égales gardent leur ordre, une dernière ligne vide reste la dernière, et une seule annulation défait le tri. Cela fonctionne dans les documents en texte brut.
Avec Options, «&#xa0;Indenter les nouvelles lignes de texte brut comme la précédente&#xa0;» (coché par défaut), Entrée commence la nouvelle ligne par les espaces et tabulations qui commencent la ligne courante.

&lt;b&gt;La dernière session&lt;/b&gt;
Avec Options, «&#xa0;Rouvrir au démarrage les documents de la dernière session&#xa0;» coché, un démarrage sans fichier rouvre les documents qui étaient ouverts quand vous avez quitté, dans le même ordre, avec le même onglet courant, chaque curseur et chaque défilement là où ils étaient. Seuls leurs fichiers sont ouverts&#xa0;: les modifications non enregistrées ne sont jamais conservées ainsi (la récupération après un plantage les garde, et sa proposition passe en premier), et les nouveaux documents jamais enregistrés ne font pas partie de la session. Les fichiers qui n’existent plus sont sautés et nommés dans une barre au-dessus du texte. Avec plusieurs fenêtres ouvertes, la dernière fermée garde ses documents.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Encodings and line ends&lt;/b&gt;
A file is read as UTF-8, or as the encoding its byte order mark names; other bytes are read as Latin-1. When a file was written in another encoding, File, &quot;Reopen with encoding&quot; reads it again in the one you choose (Windows-1252, Shift_JIS, GB18030, Windows-1251 and others); a document with unsaved changes asks first. File, &quot;Save with encoding&quot; saves it in the encoding you choose, and its last entries give every line the same line end (LF, CRLF or CR). Clicking the encoding in the status bar offers both. The choice stays with the document while it is open: saves, autosaves and reloads use it. When the encoding cannot hold some characters of the text, nothing is written: a message names them, with their line and column, so that you can change them or choose another encoding. Bytes that the encoding cannot read are shown as � and saved unchanged. Rich text is always stored as UTF-8.</source>
        <translation>&lt;b&gt;Encodages et fins de ligne&lt;/b&gt;
Un fichier est lu en UTF-8, ou dans l’encodage que nomme sa marque d’ordre des octets&#xa0;; les autres octets sont lus en Latin-1. Quand un fichier a été écrit dans un autre encodage, Fichier, «&#xa0;Rouvrir avec l’encodage&#xa0;» le relit dans celui que vous choisissez (Windows-1252, Shift_JIS, GB18030, Windows-1251 et d’autres)&#xa0;; un document qui a des modifications non enregistrées demande d’abord. Fichier, «&#xa0;Enregistrer avec l’encodage&#xa0;» l’enregistre dans l’encodage que vous choisissez, et ses dernières entrées donnent à toutes les lignes la même fin de ligne (LF, CRLF ou CR). Un clic sur l’encodage dans la barre d’état propose les deux. Le choix reste celui du document tant qu’il est ouvert&#xa0;: les enregistrements, les enregistrements automatiques et les rechargements l’utilisent. Quand l’encodage ne peut pas contenir certains caractères du texte, rien n’est écrit&#xa0;: un message les nomme, avec leur ligne et leur colonne, pour que vous puissiez les modifier ou choisir un autre encodage. Les octets que l’encodage ne peut pas lire sont affichés comme � et enregistrés tels quels. Le texte enrichi est toujours enregistré en UTF-8.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Links and pictures&lt;/b&gt;
Insert, &quot;Link…&quot; (Ctrl+K) makes the selected text a link: the dialog asks for the text shown and the address. On a link, it shows both and changes them. &quot;Remove the link&quot; turns the link under the cursor, or every link that the selection touches, back into plain text. The address of a link shows when the pointer rests on it; Ctrl+click opens web (http, https) and mail (mailto) addresses with the desktop&apos;s program, and refuses any other, such as a local file or a script.
Insert, &quot;Picture…&quot; puts a picture file (PNG, JPEG, GIF, SVG, and any other kind that can be read) at the cursor; pictures can also be pasted or dropped on the text. The picture is stored inside the document, so the saved file is complete on its own and a browser shows it. Files over 50&amp;nbsp;MiB and pictures of more than 67&amp;nbsp;million pixels are refused. &quot;Picture properties…&quot;, or a double-click on a picture, sets the width at which it is shown (its height follows) and an alternative text, read out or shown in its place by other programs. A picture wider than the window is shown narrower, to fit, without changing its width in the document.
These commands also work in rich text documents only, and each one is undone in one step.</source>
        <translation>&lt;b&gt;Liens et images&lt;/b&gt;
Insertion, «&#xa0;Lien…&#xa0;» (Ctrl+K) fait du texte sélectionné un lien&#xa0;: la boîte de dialogue demande le texte affiché et l’adresse. Sur un lien, elle montre l’un et l’autre et les modifie. «&#xa0;Retirer le lien&#xa0;» rend au texte ordinaire le lien sous le curseur, ou tous les liens que touche la sélection. L’adresse d’un lien s’affiche quand le pointeur s’y arrête&#xa0;; Ctrl+clic ouvre les adresses web (http, https) et de courriel (mailto) avec le programme du bureau, et refuse toute autre, comme un fichier local ou un script.
Insertion, «&#xa0;Image…&#xa0;» place un fichier d’image (PNG, JPEG, GIF, SVG, et tout autre type lisible) au curseur&#xa0;; on peut aussi coller une image ou la déposer sur le texte. L’image est enregistrée dans le document lui-même&#xa0;: le fichier enregistré se suffit à lui-même et un navigateur l’affiche. Les fichiers de plus de 50&amp;nbsp;Mio et les images de plus de 67&amp;nbsp;millions de pixels sont refusés. «&#xa0;Propriétés de l’image…&#xa0;», ou un double-clic sur une image, règle la largeur à laquelle elle s’affiche (sa hauteur suit) et un texte de remplacement, lu ou affiché à sa place par d’autres programmes. Une image plus large que la fenêtre s’affiche réduite à sa largeur, sans que sa largeur dans le document change.
Ces commandes aussi ne fonctionnent que dans les documents en texte enrichi, et chacune s’annule en une seule étape.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Tables&lt;/b&gt;
Table, &quot;Insert a table...&quot; asks for a number of rows (up to 100) and columns (up to 50) and puts the table after the cursor or the selection, with a thin border around every cell, which browsers show too. In a table, Tab goes to the end of the next cell&apos;s text and Shift+Tab to the previous cell; Tab in the last cell adds a row. With the cursor in a table, the same menu inserts a row above or below, a column to the left or right, removes the rows or the columns that the selection touches (or the cursor&apos;s), and deletes the whole table. Each of these is undone in one step.</source>
        <translation>&lt;b&gt;Tableaux&lt;/b&gt;
Tableau, «&#xa0;Insérer un tableau…&#xa0;» demande un nombre de lignes (jusqu’à 100) et de colonnes (jusqu’à 50) et place le tableau après le curseur ou la sélection, avec une fine bordure autour de chaque cellule, que les navigateurs affichent aussi. Dans un tableau, Tab va à la fin du texte de la cellule suivante et Maj+Tab à la cellule précédente&#xa0;; Tab dans la dernière cellule ajoute une ligne. Le curseur dans un tableau, le même menu insère une ligne au-dessus ou en dessous, une colonne à gauche ou à droite, supprime les lignes ou les colonnes que touche la sélection (ou celles du curseur) et supprime le tableau entier. Chacune de ces actions s’annule en une seule étape.</translation>
    </message>
</context>
<context>
    <name>ImageDialog</name>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source> px</source>
        <translation>&#xa0;px</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Largeur&#xa0;:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Alternative text:</source>
        <translation>Texte de &amp;remplacement&#xa0;:</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1&#xa0;px</translation>
    </message>
</context>
<context>
    <name>InsertTableDialog</name>
    <message>
        <source>Insert a table</source>
        <translation>Insérer un tableau</translation>
    </message>
    <message>
        <source>&amp;Rows (1 to %1):</source>
        <translation>&amp;Lignes (1 à %1)&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Columns (1 to %1):</source>
        <translation>&amp;Colonnes (1 à %1)&#xa0;:</translation>
    </message>
</context>
<context>
    <name>LineSorting</name>
    <message>
        <source>Sorting lines: %1 %</source>
        <translation>Tri des lignes&#xa0;: %1&#x202f;%</translation>
    </message>
</context>
<context>
    <name>LinkDialog</name>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Texte&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse&#xa0;:</translation>
    </message>
</context>
<context>
    <name>MessageBar</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>NVKGlobal</name>
    <message>
        <source>This is a folder, not a file: nothing was written to it.</source>
        <translation>C’est un dossier, pas un fichier&#xa0;: rien n’y a été écrit.</translation>
    </message>
    <message>
        <source>This is a device, not a file: nothing was written to it.</source>
        <translation>C’est un périphérique, pas un fichier&#xa0;: rien n’y a été écrit.</translation>
    </message>
    <message>
        <source>This is a named pipe (FIFO), not a file: nothing was written to it.</source>
        <translation>C’est un tube nommé (FIFO), pas un fichier&#xa0;: rien n’y a été écrit.</translation>
    </message>
    <message>
        <source>This is a socket, not a file: nothing was written to it.</source>
        <translation>C’est une socket, pas un fichier&#xa0;: rien n’y a été écrit.</translation>
    </message>
</context>
<context>
    <name>NVKMainWin</name>
    <message>
        <source>Autosave</source>
        <translation>Enregistrement automatique</translation>
    </message>
    <message>
        <source>Set the delay between two autosaves in minutes.
(0 = no autosave)</source>
        <translation>Intervalle entre deux enregistrements automatiques, en minutes.
(0 = pas d’enregistrement automatique)</translation>
    </message>
    <message>
        <source>Large file</source>
        <translation>Fichier volumineux</translation>
    </message>
    <message>
        <source>The file
%1
is large (%2). Opening it can take a long time and much memory.
Do you want to open it ?</source>
        <translation>Le fichier
%1
est volumineux (%2). L’ouvrir peut prendre beaucoup de temps et de mémoire.
Voulez-vous l’ouvrir&#xa0;?</translation>
    </message>
    <message>
        <source>Openning error</source>
        <translation>Erreur d’ouverture</translation>
    </message>
    <message>
        <source>Could not open
</source>
        <translation>Impossible d’ouvrir
</translation>
    </message>
    <message>
        <source>Open a file</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Nonexistent file</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>The file
%1
does not exist anymore. Do you want to create it ?</source>
        <translation>Le fichier
%1
n’existe plus. Voulez-vous le créer&#xa0;?</translation>
    </message>
    <message>
        <source>The file could not be created:
</source>
        <translation>Le fichier n’a pas pu être créé&#xa0;:
</translation>
    </message>
    <message>
        <source>Unsaved modifications</source>
        <translation>Modifications non enregistrées</translation>
    </message>
    <message>
        <source>Some modifications have not been saved.
Do you want to save the file ?</source>
        <translation>Des modifications n’ont pas été enregistrées.
Voulez-vous enregistrer le fichier&#xa0;?</translation>
    </message>
    <message>
        <source>Unsaved document</source>
        <translation>Document non enregistré</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; have not been saved.
Do you want to save it?</source>
        <translation>Le document «&#xa0;%1&#xa0;» n’a pas été enregistré.
Voulez-vous l’enregistrer&#xa0;?</translation>
    </message>
    <message>
        <source>Save a list</source>
        <translation>Enregistrer une liste de fichiers</translation>
    </message>
    <message>
        <source>File list (*.nvkfl)</source>
        <translation>Liste de fichiers (*.nvkfl)</translation>
    </message>
    <message>
        <source>Choose a font</source>
        <translation>Choisir une police</translation>
    </message>
    <message>
        <source>How do you want to open this file list?</source>
        <translation>Comment voulez-vous ouvrir cette liste de fichiers&#xa0;?</translation>
    </message>
    <message>
        <source>Do you want to open the files saved in this list, or open this file as it is?</source>
        <translation>Voulez-vous ouvrir les fichiers enregistrés dans cette liste, ou ouvrir ce fichier tel quel&#xa0;?</translation>
    </message>
    <message>
        <source>Change tabulation size</source>
        <translation>Modifier la largeur des tabulations</translation>
    </message>
    <message>
        <source>Enter the tabulation size, in pixels:</source>
        <translation>Largeur des tabulations, en pixels&#xa0;:</translation>
    </message>
    <message>
        <source>For an unknown reason, the parameters file (params.set) could not be loaded.</source>
        <translation>Pour une raison inconnue, le fichier de paramètres (params.set) n’a pas pu être chargé.</translation>
    </message>
    <message>
        <source>Open files</source>
        <translation>Ouvrir les fichiers</translation>
    </message>
    <message>
        <source>Open files and do not ask again</source>
        <translation>Ouvrir les fichiers et ne plus demander</translation>
    </message>
    <message>
        <source>Open the list as is</source>
        <translation>Ouvrir la liste telle quelle</translation>
    </message>
    <message>
        <source>The parameters could not be saved.</source>
        <translation>Les paramètres n’ont pas pu être enregistrés.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>New (Ctrl+N)</source>
        <translation>Nouveau (Ctrl+N)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open (Ctrl+O)</source>
        <translation>Ouvrir (Ctrl+O)</translation>
    </message>
    <message>
        <source>Reload file</source>
        <translation>Recharger le fichier</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save (Ctrl+S)</source>
        <translation>Enregistrer (Ctrl+S)</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>Save as... (Ctrl+Shift+S)</source>
        <translation>Enregistrer sous… (Ctrl+Maj+S)</translation>
    </message>
    <message>
        <source>Rename file</source>
        <translation>Renommer le fichier</translation>
    </message>
    <message>
        <source>Rename file (Ctrl+R)</source>
        <translation>Renommer le fichier (Ctrl+R)</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Tout enregistrer</translation>
    </message>
    <message>
        <source>Save all (Ctrl+Alt+S)</source>
        <translation>Tout enregistrer (Ctrl+Alt+S)</translation>
    </message>
    <message>
        <source>Save as a list</source>
        <translation>Enregistrer comme liste de fichiers</translation>
    </message>
    <message>
        <source>Save as a list (Ctrl+Shift+Alt+S)</source>
        <translation>Enregistrer comme liste de fichiers (Ctrl+Maj+Alt+S)</translation>
    </message>
    <message>
        <source>Show file in explorer</source>
        <translation>Afficher dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Close the tab</source>
        <translation>Fermer l’onglet</translation>
    </message>
    <message>
        <source>Close tab (Ctrl+W)</source>
        <translation>Fermer l’onglet (Ctrl+W)</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>Ouvrir un fichier &amp;récent</translation>
    </message>
    <message>
        <source>Open all</source>
        <translation>Tout ouvrir</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>T&amp;ools</source>
        <translation>O&amp;utils</translation>
    </message>
    <message>
        <source>Change the default font</source>
        <translation>Changer la police par défaut</translation>
    </message>
    <message>
        <source>Selected text&apos;s font</source>
        <translation>Police du texte sélectionné</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Taille de la police</translation>
    </message>
    <message>
        <source>Selected text&apos;s color</source>
        <translation>Couleur du texte sélectionné</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Selected text&apos;s background color</source>
        <translation>Couleur de fond du texte sélectionné</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Bold (Ctrl+B)</source>
        <translation>Gras (Ctrl+B)</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Italic (Ctrl+I)</source>
        <translation>Italique (Ctrl+I)</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>Underline (Ctrl+U)</source>
        <translation>Souligné (Ctrl+U)</translation>
    </message>
    <message>
        <source>Strike</source>
        <translation>Barré</translation>
    </message>
    <message>
        <source>Switch the selected text to upper font</source>
        <translation>Mettre le texte sélectionné en majuscules</translation>
    </message>
    <message>
        <source>Switch the selected text to lower font</source>
        <translation>Mettre le texte sélectionné en minuscules</translation>
    </message>
    <message>
        <source>Insert an horizontal bar</source>
        <translation>Insérer une barre horizontale</translation>
    </message>
    <message>
        <source>Horizontal bar (Ctrl+H)</source>
        <translation>Barre horizontale (Ctrl+H)</translation>
    </message>
    <message>
        <source>Insert a &amp;list</source>
        <translation>Insérer une &amp;liste</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Puces pleines</translation>
    </message>
    <message>
        <source>Circles</source>
        <translation>Cercles</translation>
    </message>
    <message>
        <source>Squares</source>
        <translation>Carrés</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Nombres</translation>
    </message>
    <message>
        <source>Lowercase letters</source>
        <translation>Lettres minuscules</translation>
    </message>
    <message>
        <source>Uppercase letters</source>
        <translation>Lettres majuscules</translation>
    </message>
    <message>
        <source>Lowercase roman numbers</source>
        <translation>Chiffres romains minuscules</translation>
    </message>
    <message>
        <source>Uppercase roman numbers</source>
        <translation>Chiffres romains majuscules</translation>
    </message>
    <message>
        <source>Search &amp;&amp; replace</source>
        <translation>Rechercher et remplacer</translation>
    </message>
    <message>
        <source>Go to line</source>
        <translation>Aller à la ligne</translation>
    </message>
    <message>
        <source>Immediately switch to the tab with &quot;New&quot;</source>
        <translation>Passer aussitôt à l’onglet créé par «&#xa0;Nouveau&#xa0;»</translation>
    </message>
    <message>
        <source>Immediately switch to the tab with &quot;Open&quot;</source>
        <translation>Passer aussitôt à l’onglet ouvert par «&#xa0;Ouvrir&#xa0;»</translation>
    </message>
    <message>
        <source>When opening an already openned file, switch to its tab</source>
        <translation>À l’ouverture d’un fichier déjà ouvert, passer à son onglet</translation>
    </message>
    <message>
        <source>Always ask how to open file lists</source>
        <translation>Toujours demander comment ouvrir les listes de fichiers</translation>
    </message>
    <message>
        <source>Save documents as rich text by default</source>
        <translation>Enregistrer les documents en texte enrichi par défaut</translation>
    </message>
    <message>
        <source>When closing a tab, warn about unsaved documents</source>
        <translation>À la fermeture d’un onglet, avertir si le document n’est pas enregistré</translation>
    </message>
    <message>
        <source>When closing the window, warn about unsaved documents</source>
        <translation>À la fermeture de la fenêtre, avertir des documents non enregistrés</translation>
    </message>
    <message>
        <source>Change the autosave delay</source>
        <translation>Modifier l’intervalle d’enregistrement automatique</translation>
    </message>
    <message>
        <source>Autosave all tabs at the same time</source>
        <translation>Enregistrer automatiquement tous les onglets en même temps</translation>
    </message>
    <message>
        <source>Displ&amp;ay</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>Show full recent files paths</source>
        <translation>Afficher le chemin complet des fichiers récents</translation>
    </message>
    <message>
        <source>Show the toolbar</source>
        <translation>Afficher la barre d’outils</translation>
    </message>
    <message>
        <source>Customize the toolbar</source>
        <translation>Personnaliser la barre d’outils</translation>
    </message>
    <message>
        <source>Display a close button on the tabs</source>
        <translation>Afficher un bouton de fermeture sur les onglets</translation>
    </message>
    <message>
        <source>Use dark theme</source>
        <translation>Utiliser le thème sombre</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Help (F1)</source>
        <translation>Aide (F1)</translation>
    </message>
    <message>
        <source>About Norvek Editor</source>
        <translation>À propos de Norvek Editor</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>À propos de Qt</translation>
    </message>
    <message>
        <source>Export as PDF...</source>
        <translation>Exporter en PDF…</translation>
    </message>
    <message>
        <source>Print preview...</source>
        <translation>Aperçu avant impression…</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer…</translation>
    </message>
    <message>
        <source>Printing error</source>
        <translation>Erreur d’impression</translation>
    </message>
    <message>
        <source>The document could not be printed.</source>
        <translation>Le document n’a pas pu être imprimé.</translation>
    </message>
    <message>
        <source>Export as PDF</source>
        <translation>Exporter en PDF</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Document PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF could not be written:
%1
%2</source>
        <translation>Le PDF n’a pas pu être écrit&#xa0;:
%1
%2</translation>
    </message>
    <message>
        <source>Show the status bar</source>
        <translation>Afficher la barre d’état</translation>
    </message>
    <message>
        <source>All files (*);;Raw text (*.txt);;NVK rich text (*.nvk);;HTML rich text (*.htm *.html);;All supported rich texts (*.nvk *.htm *.html);;File lists (*.nvkfl)</source>
        <translation>Tous les fichiers (*);;Texte brut (*.txt);;Texte enrichi NVK (*.nvk);;Texte enrichi HTML (*.htm *.html);;Tous les textes enrichis pris en charge (*.nvk *.htm *.html);;Listes de fichiers (*.nvkfl)</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Normal size</source>
        <translation>Taille normale</translation>
    </message>
    <message>
        <source>Check spelling as you type</source>
        <translation>Vérifier l’orthographe pendant la frappe</translation>
    </message>
    <message>
        <source>Spelling language</source>
        <translation>Langue de l’orthographe</translation>
    </message>
    <message>
        <source>Check spelling…</source>
        <translation>Vérifier l’orthographe…</translation>
    </message>
    <message>
        <source>No spelling dictionary is installed (for example the package hunspell-en-us)</source>
        <translation>Aucun dictionnaire orthographique n’est installé (par exemple le paquet hunspell-fr)</translation>
    </message>
    <message>
        <source>The path
%1
holds control characters, which no file name can hold: it was not opened.</source>
        <translation>Le chemin
%1
contient des caractères de contrôle, qu’aucun nom de fichier ne peut contenir&#xa0;: il n’a pas été ouvert.</translation>
    </message>
    <message>
        <source>File list</source>
        <translation>Liste de fichiers</translation>
    </message>
    <message>
        <source>The file list
%1
names paths that hold control characters, which no file name can hold. Lines skipped: %2</source>
        <translation>La liste de fichiers
%1
nomme des chemins qui contiennent des caractères de contrôle, qu’aucun nom de fichier ne peut contenir. Lignes ignorées&#xa0;: %2</translation>
    </message>
    <message>
        <source>The file list
%1
is larger than %2: it holds no list of files, and nothing was opened from it.</source>
        <translation>La liste de fichiers
%1
dépasse %2&#xa0;: ce n’est pas une liste de fichiers, et rien n’en a été ouvert.</translation>
    </message>
    <message>
        <source>Para&amp;graph</source>
        <translation>Para&amp;graphe</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Justify</source>
        <translation>Justifier</translation>
    </message>
    <message>
        <source>Paragraph style</source>
        <translation>Style de paragraphe</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Heading 1</source>
        <translation>Titre 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>Titre 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>Titre 3</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Paste without formatting</source>
        <translation>Coller sans la mise en forme</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Fo&amp;rmat</source>
        <translation>Fo&amp;rmat</translation>
    </message>
    <message>
        <source>Show line numbers</source>
        <translation>Afficher les numéros de ligne</translation>
    </message>
    <message>
        <source>Wrap long lines</source>
        <translation>Renvoyer les longues lignes à la ligne</translation>
    </message>
    <message>
        <source>Sort lines</source>
        <translation>Trier les lignes</translation>
    </message>
    <message>
        <source>&amp;Ascending (A to Z)</source>
        <translation>Ordre &amp;croissant (de A à Z)</translation>
    </message>
    <message>
        <source>&amp;Descending (Z to A)</source>
        <translation>Ordre &amp;décroissant (de Z à A)</translation>
    </message>
    <message>
        <source>&amp;Case-sensitive</source>
        <translation>&amp;Respecter la casse</translation>
    </message>
    <message>
        <source>Indent new lines of plain text like the previous one</source>
        <translation>Indenter les nouvelles lignes de texte brut comme la précédente</translation>
    </message>
    <message>
        <source>Reopen the documents of the last session at start</source>
        <translation>Rouvrir au démarrage les documents de la dernière session</translation>
    </message>
    <message>
        <source>These files of the last session could not be reopened: %1</source>
        <translation>Ces fichiers de la dernière session n’ont pas pu être rouverts&#xa0;: %1</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>&amp;Tableau</translation>
    </message>
    <message>
        <source>Insert a table...</source>
        <translation>Insérer un tableau…</translation>
    </message>
    <message>
        <source>Insert a row above</source>
        <translation>Insérer une ligne au-dessus</translation>
    </message>
    <message>
        <source>Insert a row below</source>
        <translation>Insérer une ligne en dessous</translation>
    </message>
    <message>
        <source>Insert a column to the left</source>
        <translation>Insérer une colonne à gauche</translation>
    </message>
    <message>
        <source>Insert a column to the right</source>
        <translation>Insérer une colonne à droite</translation>
    </message>
    <message>
        <source>Remove rows</source>
        <translation>Supprimer les lignes</translation>
    </message>
    <message>
        <source>Remove columns</source>
        <translation>Supprimer les colonnes</translation>
    </message>
    <message>
        <source>Delete the table</source>
        <translation>Supprimer le tableau</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Insertion</translation>
    </message>
    <message>
        <source>&amp;Link…</source>
        <translation>&amp;Lien…</translation>
    </message>
    <message>
        <source>&amp;Remove the link</source>
        <translation>&amp;Retirer le lien</translation>
    </message>
    <message>
        <source>&amp;Picture…</source>
        <translation>&amp;Image…</translation>
    </message>
    <message>
        <source>Picture pr&amp;operties…</source>
        <translation>Pr&amp;opriétés de l’image…</translation>
    </message>
    <message>
        <source>Insert a picture</source>
        <translation>Insérer une image</translation>
    </message>
    <message>
        <source>Pictures (%1);;All files (*)</source>
        <translation>Images (%1);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>New document</source>
        <translation>Nouveau document</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The recent files list could not be loaded.</source>
        <translation>La liste des fichiers récents n’a pas pu être chargée.</translation>
    </message>
    <message>
        <source>The recent files list could not be saved.</source>
        <translation>La liste des fichiers récents n’a pas pu être enregistrée.</translation>
    </message>
    <message>
        <source>Settings not kept</source>
        <translation>Paramètres non conservés</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written: the settings and the recent files list will not be kept after the editor closes.</source>
        <translation>Impossible d’écrire dans le dossier %1&#xa0;: les paramètres et la liste des fichiers récents ne seront pas conservés après la fermeture de l’éditeur.</translation>
    </message>
</context>
<context>
    <name>RecoveryController</name>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n autre</numerusform>
            <numerusform>et %n autres</numerusform>
        </translation>
    </message>
    <message>
        <source>Restore unsaved documents</source>
        <translation>Restaurer les documents non enregistrés</translation>
    </message>
    <message>
        <source>The editor did not close normally last time. These unsaved documents were kept:</source>
        <translation>L’éditeur ne s’est pas fermé normalement la dernière fois. Ces documents non enregistrés ont été conservés&#xa0;:</translation>
    </message>
    <message>
        <source>Do you want to restore them? Nothing is written to their files until you save.</source>
        <translation>Voulez-vous les restaurer&#xa0;? Rien n’est écrit dans leurs fichiers tant que vous n’enregistrez pas.</translation>
    </message>
    <message>
        <source>Delete unsaved documents</source>
        <translation>Supprimer les documents non enregistrés</translation>
    </message>
    <message>
        <source>The unsaved documents will be deleted for good.
Do you really want to delete them?</source>
        <translation>Les documents non enregistrés seront supprimés définitivement.
Voulez-vous vraiment les supprimer&#xa0;?</translation>
    </message>
    <message>
        <source>Crash recovery is off: the unsaved changes of this document cannot be kept in %1, so a crash would lose them. Save often.</source>
        <translation>La récupération après un plantage est désactivée&#xa0;: les modifications non enregistrées de ce document ne peuvent pas être conservées dans %1, un plantage les perdrait donc. Enregistrez souvent.</translation>
    </message>
    <message>
        <source>These unsaved documents were damaged and could not be restored. They were kept, as they were, in %1:</source>
        <translation>Ces documents non enregistrés étaient endommagés et n’ont pas pu être restaurés. Ils ont été conservés, tels quels, dans %1&#xa0;:</translation>
    </message>
    <message>
        <source>The editor did not close normally last time.</source>
        <translation>L’éditeur ne s’est pas fermé normalement la dernière fois.</translation>
    </message>
</context>
<context>
    <name>RenameWindow</name>
    <message>
        <source>Rename file</source>
        <translation>Renommer le fichier</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>RichObjectPointer</name>
    <message>
        <source>No program opens &quot;%1&quot;.</source>
        <translation>Aucun programme n’ouvre «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Only web (http, https) and mail (mailto) addresses are opened: &quot;%1&quot; is not one.</source>
        <translation>Seules les adresses web (http, https) et de courriel (mailto) sont ouvertes&#xa0;: «&#xa0;%1&#xa0;» n’en est pas une.</translation>
    </message>
    <message>
        <source>Picture properties…</source>
        <translation>Propriétés de l’image…</translation>
    </message>
</context>
<context>
    <name>SearchPattern</name>
    <message>
        <source>Invalid expression: %1 (at character %2)</source>
        <translation>Expression non valide&#xa0;: %1 (au caractère %2)</translation>
    </message>
    <message>
        <source>Invalid expression: %1</source>
        <translation>Expression non valide&#xa0;: %1</translation>
    </message>
    <message>
        <source>The replacement refers to group %1, which the expression does not have</source>
        <translation>Le remplacement fait référence au groupe %1, que l’expression ne contient pas</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Case-sensitive</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Tout remplacer</translation>
    </message>
    <message>
        <source>Minimum length of the search term:</source>
        <translation>Longueur minimale du terme recherché&#xa0;:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Search &amp; replace</source>
        <translation>Rechercher et remplacer</translation>
    </message>
    <message>
        <source>Close the search window</source>
        <translation>Fermer la fenêtre de recherche</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Rechercher…</translation>
    </message>
    <message>
        <source>Search the previous one</source>
        <translation>Occurrence précédente</translation>
    </message>
    <message>
        <source>Search the next one</source>
        <translation>Occurrence suivante</translation>
    </message>
    <message>
        <source>Replace by...</source>
        <translation>Remplacer par…</translation>
    </message>
    <message numerus="yes">
        <source>The selection is too long: only its first %n characters are searched</source>
        <translation>
            <numerusform>La sélection est trop longue&#xa0;: seul son premier caractère (%n) est recherché</numerusform>
            <numerusform>La sélection est trop longue&#xa0;: seuls ses %n premiers caractères sont recherchés</numerusform>
        </translation>
    </message>
    <message>
        <source>Search error</source>
        <translation>Erreur de recherche</translation>
    </message>
    <message numerus="yes">
        <source>An error has occured while trying to search :
current is null, %n found.
Please report this error to the developper.
Giving them the text you were searching and the one in which you were searching it would help.
If you could even tell the position of you cursor, it would be awesome ! (even if approximate)</source>
        <translation>
            <numerusform>Une erreur s’est produite pendant la recherche&#xa0;:
current est nul, %n occurrence trouvée.
Merci de signaler cette erreur au développeur.
Lui donner le texte que vous cherchiez et celui dans lequel vous le cherchiez l’aiderait.
Si vous pouviez même indiquer la position de votre curseur, ce serait formidable&#xa0;! (même approximative)</numerusform>
            <numerusform>Une erreur s’est produite pendant la recherche&#xa0;:
current est nul, %n occurrences trouvées.
Merci de signaler cette erreur au développeur.
Lui donner le texte que vous cherchiez et celui dans lequel vous le cherchiez l’aiderait.
Si vous pouviez même indiquer la position de votre curseur, ce serait formidable&#xa0;! (même approximative)</numerusform>
        </translation>
    </message>
    <message>
        <source>Search term too short</source>
        <translation>Terme recherché trop court</translation>
    </message>
    <message>
        <source>Search term not found</source>
        <translation>Terme introuvable</translation>
    </message>
    <message>
        <source>Back to the beginning of the document</source>
        <translation>Retour au début du document</translation>
    </message>
    <message>
        <source>Back to the end of the document</source>
        <translation>Retour à la fin du document</translation>
    </message>
    <message>
        <source>Not replaced: this occurrence crosses table cells or a frame&apos;s edge</source>
        <translation>Non remplacée&#xa0;: cette occurrence chevauche des cellules de tableau ou le bord d’un cadre</translation>
    </message>
    <message numerus="yes">
        <source>Not replaced (across table cells or a frame&apos;s edge): %n</source>
        <translation>
            <numerusform>Non remplacée (à cheval sur des cellules de tableau ou le bord d’un cadre)&#xa0;: %n</numerusform>
            <numerusform>Non remplacées (à cheval sur des cellules de tableau ou le bord d’un cadre)&#xa0;: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Mots entiers</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Expression régulière</translation>
    </message>
    <message>
        <source>Only occurrences that neither begin nor end inside a word</source>
        <translation>Seulement les occurrences qui ne commencent ni ne finissent à l’intérieur d’un mot</translation>
    </message>
    <message>
        <source>The term is a regular expression; in the replacement, \1 to \9 stand for its groups, \0 for the whole match, \n for a line break and \\ for a backslash</source>
        <translation>Le terme est une expression régulière&#xa0;; dans le remplacement, \1 à \9 désignent ses groupes, \0 la correspondance entière, \n un saut de ligne et \\ une barre oblique inverse</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stop replacing and take back the replacements made</source>
        <translation>Arrêter le remplacement et reprendre les remplacements déjà faits</translation>
    </message>
    <message>
        <source>The expression is too complex at line %1: the count may be incomplete</source>
        <translation>L’expression est trop complexe à la ligne %1&#xa0;: le décompte est peut-être incomplet</translation>
    </message>
    <message>
        <source>counting…</source>
        <translation>décompte…</translation>
    </message>
    <message>
        <source>Replace all cancelled: the document is as it was</source>
        <translation>Remplacement annulé&#xa0;: le document est tel qu’il était</translation>
    </message>
    <message>
        <source>Replacing all: %1 %</source>
        <translation>Remplacement de tout&#xa0;: %1&#x202f;%</translation>
    </message>
    <message>
        <source>Taking back the replacements…</source>
        <translation>Retour en arrière des remplacements…</translation>
    </message>
    <message numerus="yes">
        <source>Occurrences replaced: %n</source>
        <translation>
            <numerusform>Occurrence remplacée&#xa0;: %n</numerusform>
            <numerusform>Occurrences remplacées&#xa0;: %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SpellCheckDialog</name>
    <message>
        <source>Check spelling</source>
        <translation>Vérifier l’orthographe</translation>
    </message>
    <message>
        <source>Not in the dictionary:</source>
        <translation>Absent du dictionnaire&#xa0;:</translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation>Remplacer &amp;par&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Suggestions:</source>
        <translation>&amp;Suggestions&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Remplacer</translation>
    </message>
    <message>
        <source>Replace a&amp;ll</source>
        <translation>Remplacer &amp;tout</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorer</translation>
    </message>
    <message>
        <source>&amp;Add to dictionary</source>
        <translation>&amp;Ajouter au dictionnaire</translation>
    </message>
    <message>
        <source>Loading the dictionary…</source>
        <translation>Chargement du dictionnaire…</translation>
    </message>
    <message>
        <source>The dictionary could not be loaded.</source>
        <translation>Le dictionnaire n’a pas pu être chargé.</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Vérification…</translation>
    </message>
    <message numerus="yes">
        <source>The check is complete: %n word(s) not in the dictionary.</source>
        <translation>
            <numerusform>La vérification est terminée&#xa0;: %n mot absent du dictionnaire.</numerusform>
            <numerusform>La vérification est terminée&#xa0;: %n mots absents du dictionnaire.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SpellingUnderlines</name>
    <message>
        <source>No suggestions</source>
        <translation>Aucune suggestion</translation>
    </message>
    <message>
        <source>&amp;Add to dictionary</source>
        <translation>Ajouter au &amp;dictionnaire</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorer</translation>
    </message>
</context>
<context>
    <name>Tabs</name>
    <message>
        <source>Copy the full path</source>
        <translation>Copier le chemin complet</translation>
    </message>
    <message>
        <source>Show file in explorer</source>
        <translation>Afficher dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close others</source>
        <translation>Fermer les autres</translation>
    </message>
</context>
<context>
    <name>TextEncodings</name>
    <message>
        <source>UTF-8 with BOM</source>
        <translation>UTF-8 avec BOM</translation>
    </message>
    <message>
        <source>UTF-16 LE without BOM</source>
        <translation>UTF-16 LE sans BOM</translation>
    </message>
    <message>
        <source>UTF-16 BE without BOM</source>
        <translation>UTF-16 BE sans BOM</translation>
    </message>
    <message>
        <source>“%1” (U+%2) at line %3, column %4</source>
        <translation>«&#xa0;%1&#xa0;» (U+%2) ligne %3, colonne %4</translation>
    </message>
    <message>
        <source>Nothing was written: %1 cannot hold %2 of the characters of this document. Choose another encoding, or change these characters: %3</source>
        <translation>Rien n’a été écrit&#xa0;: %1 ne peut pas contenir %2 des caractères de ce document. Choisissez un autre encodage, ou modifiez ces caractères&#xa0;: %3</translation>
    </message>
</context>
<context>
    <name>ToolbarCustomizer</name>
    <message>
        <source>Customize the toolbar</source>
        <translation>Personnaliser la barre d’outils</translation>
    </message>
</context>
</TS>
